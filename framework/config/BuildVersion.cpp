#include "framework/config/BuildVersion.h"

#include "engine/core/FieldVisitor.h"
#include "framework/config/PackagedSettingLoader.h"

namespace QXGame {

QX_REGISTER_TYPE(BuildVersion, Engine::ScriptableObject)

BuildVersion& BuildVersion::Instance() { return Config::LoadPackagedSetting(instance, ResourceName); }

void BuildVersion::Fields(Engine::FieldVisitor& v) {
    ScriptableObject::Fields(v);
    v.Field("version", version);
    v.Field("versionCode", versionCode);
}

}  // namespace QXGame
