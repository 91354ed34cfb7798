/*
 * Passes a component's name and transform through to its owner, and unlinks the component when it
 * is destroyed.
 */
#include "engine/scene/Component.h"

#include "engine/scene/GameObject.h"

namespace Engine {

QX_REGISTER_TYPE(Component, Object)

Transform& Component::GetTransform() const { return m_GameObject->GetTransform(); }

const std::string& Component::GetName() const {
    // Static, so the returned reference stays valid for a component without an owner.
    static const std::string none;
    return m_GameObject ? m_GameObject->GetName() : none;
}

void Component::SetName(std::string name) {
    if (m_GameObject) m_GameObject->SetName(std::move(name));
}

void Component::OnNativeDestroy() {
    if (m_GameObject) m_GameObject->InternalRemoveComponent(this);
}

}  // namespace Engine
