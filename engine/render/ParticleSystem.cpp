/*
 * Resets live particle counts, for this system alone or for those the component search from its
 * object returns.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/scene/GameObject.h"

namespace Engine {

QX_REGISTER_TYPE(ParticleSystem, Component)

void ParticleSystem::Clear(bool withChildren) {
    if (!withChildren) {
        m_ParticleCount = 0;
        return;
    }
    for (auto& system : GetGameObject().GetComponentsInChildren<ParticleSystem>(true)) system->m_ParticleCount = 0;
}

}  // namespace Engine
