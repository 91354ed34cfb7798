/*
 * Awake caches the particle systems and trails, and each enable starts a coroutine that waits for
 * one fixed update before clearing them. The checks in both loops skip references that are no
 * longer valid.
 */
#include "framework/runtime/AutoClear_Fx.h"

#include "engine/scene/GameObject.h"

namespace QXGame {

QX_REGISTER_TYPE(AutoClear_Fx, Engine::ScriptComponent)

void AutoClear_Fx::Awake() {
    pss = GetGameObject().GetComponentsInChildren<Engine::ParticleSystem>();
    trs = GetGameObject().GetComponentsInChildren<Engine::TrailRenderer>();
}

void AutoClear_Fx::OnEnable() { StartCoroutine(ClearAfterFixedStep()); }

Engine::Routine AutoClear_Fx::ClearAfterFixedStep() {
    co_yield Engine::WaitForFixedUpdate();
    for (auto& system : pss)
        if (system) system->Clear(true);
    for (auto& trail : trs)
        if (trail) trail->Clear();
}

}  // namespace QXGame
