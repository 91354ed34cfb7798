#include "framework/config/SplashImageSetting.h"

#include "framework/config/PackagedSettingLoader.h"

namespace QXGame {

QX_REGISTER_TYPE(SplashImageSetting, Engine::ScriptableObject)

SplashImageSetting& SplashImageSetting::Instance() { return Config::LoadPackagedSetting(instance, ResourceName); }

void SplashImageSetting::Fields(Engine::FieldVisitor& v) {
    ScriptableObject::Fields(v);
    v.Field("settings", settings);
}

}  // namespace QXGame
