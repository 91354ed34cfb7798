/*
 * Registers the test deck type and passes its deck data to field visitors, after the base class's
 * own fields.
 */
#include "framework/debug/DebugTowerConfig.h"

namespace QXGame {

QX_REGISTER_TYPE(DebugTowerConfig, Engine::ScriptableObject)

void DebugTowerConfig::Fields(Engine::FieldVisitor& v) {
    ScriptableObject::Fields(v);
    v.Field("name", name);
    v.Field("towerList", towerList);
    v.Field("towerEffect", towerEffect);
    v.Field("recordedDataList", recordedDataList);
}

}  // namespace QXGame
