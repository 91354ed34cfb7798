#pragma once
// Clears the particle systems and trails of a pooled effect each time it is shown,
// so nothing of its previous use shows again.
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/ScriptComponent.h"

#include <vector>

namespace QXGame {

class AutoClear_Fx : public Engine::ScriptComponent {
    QX_OBJECT("AutoClear_Fx")
public:
    // Gathered once at creation from the object and its active descendants.
    std::vector<Engine::Ref<Engine::ParticleSystem>> pss;
    std::vector<Engine::Ref<Engine::TrailRenderer>> trs;

protected:
    void Awake() override;
    void OnEnable() override;

private:
    Engine::Routine ClearAfterFixedStep();
};

}  // namespace QXGame
