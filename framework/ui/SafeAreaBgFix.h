#pragma once
// Lets a background reach into the band at the top that the UI root leaves out.
#include "engine/scene/ScriptComponent.h"

namespace QXGame {

class SafeAreaBgFix : public Engine::ScriptComponent {
    QX_OBJECT("SafeAreaBgFix")

protected:
    void Awake() override;
};

}  // namespace QXGame
