#pragma once
// A video object of a mini-game host. Content that places it loads in every build;
// without a host there is nothing for it to play.
#include "engine/scene/ScriptComponent.h"

namespace QXGame {

class UIWXVideo : public Engine::ScriptComponent {
    QX_OBJECT("UIWXVideo")
};

}  // namespace QXGame
