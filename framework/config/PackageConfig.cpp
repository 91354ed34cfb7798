#include "framework/config/PackageConfig.h"

#include "engine/core/FieldVisitor.h"
#include "framework/config/PackagedSettingLoader.h"

namespace QXGame {

QX_REGISTER_TYPE(PackageConfig, Engine::ScriptableObject)

PackageConfig& PackageConfig::Instance() { return Config::LoadPackagedSetting(instance, ResourceName); }

void PackageConfig::Fields(Engine::FieldVisitor& v) {
    ScriptableObject::Fields(v);
    v.Field("commonFont", commonFont);
}

}  // namespace QXGame
