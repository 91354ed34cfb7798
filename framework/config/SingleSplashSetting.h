#pragma once
// One splash picture and how long it stays on screen.
#include "engine/core/FieldVisitor.h"
#include "engine/assets/Sprite.h"

namespace QXGame {

struct SingleSplashSetting {
    Engine::Ref<Engine::Sprite> splashIcon;
    float duration = 2.0f;  // seconds

    void Fields(Engine::FieldVisitor& v) {
        v.Field("splashIcon", splashIcon);
        v.Field("duration", duration);
    }
};

}  // namespace QXGame
