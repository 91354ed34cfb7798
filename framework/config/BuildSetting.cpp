#include "framework/config/BuildSetting.h"

#include "engine/core/FieldVisitor.h"
#include "framework/config/PackagedSettingLoader.h"

namespace QXGame::Config {

QX_REGISTER_TYPE(BuildSetting, Engine::ScriptableObject)

BuildSetting& BuildSetting::Instance() { return LoadPackagedSetting(instance, ResourceName); }

void BuildSetting::Fields(Engine::FieldVisitor& v) {
    ScriptableObject::Fields(v);
    v.Field("ScanFolders", ScanFolders);
    v.Field("abExtName", abExtName);
    v.Field("LuaBundleName", LuaBundleName);
    v.Field("ShaderBundleName", ShaderBundleName);
}

}  // namespace QXGame::Config
