#pragma once
// One splash picture and how long it stays on screen.
#include "engine/core/FieldVisitor.h"
#include "engine/core/Object.h"

namespace QXGame {

struct SingleSplashSetting {
    // The sprite asset shown (any asset type the image component accepts).
    Engine::Ref<Engine::Object> splashIcon;
    float duration = 2.0f;  // seconds

    void Fields(Engine::FieldVisitor& v) {
        v.Field("splashIcon", splashIcon);
        v.Field("duration", duration);
    }
};

}  // namespace QXGame
