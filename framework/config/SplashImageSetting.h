#pragma once
// The splash pictures shown at start, in order.
#include "engine/resources/ScriptableObject.h"
#include "framework/config/SingleSplashSetting.h"

#include <vector>

namespace QXGame {

class SplashImageSetting : public Engine::ScriptableObject {
    QX_OBJECT("SplashImageSetting")
public:
    static constexpr const char* ResourceName = "SplashImageSetting";
    static SplashImageSetting& Instance();

    const std::vector<SingleSplashSetting>& Settings() const { return settings; }

    void Fields(Engine::FieldVisitor& v) override;

    std::vector<SingleSplashSetting> settings;

private:
    static inline Engine::Ref<SplashImageSetting> instance;
};

}  // namespace QXGame
