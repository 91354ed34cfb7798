#pragma once
// A particle system as far as the framework touches it: live particles that an
// effect emits and that Clear() removes, optionally in child systems too.
#include "engine/core/TypeRegistry.h"
#include "engine/scene/Component.h"

namespace Engine {

class ParticleSystem : public Component {
    QX_OBJECT("ParticleSystem")
public:
    void Emit(int count) { m_ParticleCount += count > 0 ? count : 0; }
    int ParticleCount() const { return m_ParticleCount; }
    // Removes every live particle, and with withChildren those of the particle
    // systems on descendant objects as well.
    void Clear(bool withChildren = true);

private:
    int m_ParticleCount = 0;
};

}  // namespace Engine
