#pragma once
// Keyboard input of a mini-game host as two axis values. The handler is kept for the
// host's bridge to call; this build has no host, so nothing calls it.
#include "engine/core/FieldVisitor.h"
#include "engine/scene/ScriptComponent.h"

#include <functional>

namespace QXGame {

class WXMiniGameKeyboardInput : public Engine::ScriptComponent {
    QX_OBJECT("WXMiniGameKeyboardInput")
public:
    using InputChange = std::function<void(float x, float y)>;

    float inputY = 0;
    float inputX = 0;
    InputChange changeHandler;

    void SetInputChangeHandler(InputChange handler) { changeHandler = std::move(handler); }
    void Fields(Engine::FieldVisitor& v) override;
};

}  // namespace QXGame
