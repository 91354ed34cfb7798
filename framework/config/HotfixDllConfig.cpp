#include "framework/config/HotfixDllConfig.h"

#include "engine/core/FieldVisitor.h"
#include "framework/config/PackagedSettingLoader.h"

namespace QXGame {

QX_REGISTER_TYPE(HotfixDllConfig, Engine::ScriptableObject)

HotfixDllConfig& HotfixDllConfig::Instance() { return Config::LoadPackagedSetting(instance, ResourceName); }

void HotfixDllConfig::Fields(Engine::FieldVisitor& v) {
    ScriptableObject::Fields(v);
    v.Field("hotfixDllList", hotfixDllList);
    v.Field("hotfixDllDirPath", hotfixDllDirPath);
}

}  // namespace QXGame
