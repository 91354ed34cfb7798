/*
 * Applies alpha and interactivity to a subtree without storing the combined result anywhere. A
 * changed setting, or enabling or disabling the group, makes NotifyChildren tell the UI behaviours
 * below it. The static Inherited functions walk up from a transform and combine the active groups
 * afresh on each call.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/scene/GameObject.h"

namespace Engine {

QX_REGISTER_TYPE(CanvasGroup, UIBehaviour)

void CanvasGroup::SetAlpha(float a) {
    // An unchanged value stops here, which spares a walk through the whole subtree.
    if (m_Alpha == a) return;
    m_Alpha = a;
    NotifyChildren();
}
void CanvasGroup::SetInteractable(bool v) {
    if (m_Interactable == v) return;
    m_Interactable = v;
    NotifyChildren();
}
void CanvasGroup::SetBlocksRaycasts(bool v) {
    if (m_BlocksRaycasts == v) return;
    m_BlocksRaycasts = v;
    NotifyChildren();
}
void CanvasGroup::SetIgnoreParentGroups(bool v) {
    if (m_IgnoreParentGroups == v) return;
    m_IgnoreParentGroups = v;
    NotifyChildren();
}

void CanvasGroup::OnEnable() {
    UIBehaviour::OnEnable();
    NotifyChildren();
}
void CanvasGroup::OnDisable() {
    UIBehaviour::OnDisable();
    NotifyChildren();
}

void CanvasGroup::NotifyChildren() {
    if (!HasGameObject()) return;
    // The search can return this group too, and it needs no notice of its own change.
    for (auto& b : GetGameObject().GetComponentsInChildren<UIBehaviour>(true))
        if (b.Get() != this) b->OnCanvasGroupChanged();
}

float CanvasGroup::InheritedAlpha(const Transform* t) {
    float alpha = 1;
    for (; t; t = t->GetParent()) {
        for (auto& g : t->GetGameObject().GetComponents<CanvasGroup>()) {
            // A disabled group is skipped completely, so its ignore flag does not end the walk
            // either.
            if (!g->IsActiveAndEnabled()) continue;
            alpha *= g->m_Alpha;
            // Tested after multiplying, so the ignoring group's own alpha still counts: 0.5 here,
            // 0.8 on an ignoring parent and 0.1 above that give 0.4, and the 0.1 is not read.
            if (g->m_IgnoreParentGroups) return alpha;
        }
    }
    return alpha;
}

bool CanvasGroup::InheritedInteractable(const Transform* t) {
    for (; t; t = t->GetParent()) {
        for (auto& g : t->GetGameObject().GetComponents<CanvasGroup>()) {
            if (!g->IsActiveAndEnabled()) continue;
            // Tested before the ignore flag, so a group that is not interactable blocks even when
            // it ignores its parents.
            if (!g->m_Interactable) return false;
            if (g->m_IgnoreParentGroups) return true;
        }
    }
    return true;
}

void CanvasGroup::Fields(FieldVisitor& v) {
    UIBehaviour::Fields(v);
    v.Field("m_Alpha", m_Alpha);
    v.Field("m_Interactable", m_Interactable);
    v.Field("m_BlocksRaycasts", m_BlocksRaycasts);
    v.Field("m_IgnoreParentGroups", m_IgnoreParentGroups);
}

}  // namespace Engine
