#pragma once
// Publishes the unscaled time to every shader each frame, after all per-frame
// updates, so that shaders animate whatever the game's time scale.
#include "engine/scene/ScriptComponent.h"

namespace QXGame {

class ShaderUnscaleTimeManager : public Engine::ScriptComponent {
    QX_OBJECT("ShaderUnscaleTimeManager")
protected:
    void LateUpdate() override;
};

}  // namespace QXGame
