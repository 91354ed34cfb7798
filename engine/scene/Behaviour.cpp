/*
 * Combines a component's own enabled flag with its object's activity, and exposes the flag to
 * field visitors.
 */
#include "engine/scene/Behaviour.h"

#include "engine/core/FieldVisitor.h"
#include "engine/scene/GameObject.h"

namespace Engine {

QX_REGISTER_TYPE(Behaviour, Component)

bool Behaviour::IsActiveAndEnabled() const { return m_Enabled && HasGameObject() && GetGameObject().ActiveInHierarchy(); }

void Behaviour::Fields(FieldVisitor& v) { v.Field("m_Enabled", m_Enabled); }

}  // namespace Engine
