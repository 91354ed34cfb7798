#pragma once
// Placeholder component of a partner's mini-game platform; no behaviour in this build.
#include "engine/scene/ScriptComponent.h"

namespace QXGame {

class KelvoListenerWX : public Engine::ScriptComponent {
    QX_OBJECT("KelvoListenerWX")
};

}  // namespace QXGame
