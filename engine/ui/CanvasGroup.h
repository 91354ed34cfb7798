#pragma once
// CanvasGroup: alpha, interactivity and raycast blocking for a whole subtree.
#include "engine/core/FieldVisitor.h"
#include "engine/ui/UIBehaviour.h"

namespace Engine {

class CanvasGroup : public UIBehaviour {
    QX_OBJECT("CanvasGroup")
public:
    float GetAlpha() const { return m_Alpha; }
    void SetAlpha(float a);
    bool GetInteractable() const { return m_Interactable; }
    void SetInteractable(bool v);
    bool GetBlocksRaycasts() const { return m_BlocksRaycasts; }
    void SetBlocksRaycasts(bool v);
    bool GetIgnoreParentGroups() const { return m_IgnoreParentGroups; }
    void SetIgnoreParentGroups(bool v);

    // Whether the subtree of this group receives pointer hits.
    bool IsRaycastLocationValid() const { return m_BlocksRaycasts; }

    // Product of the enabled groups' alphas from `t` upwards, stopping after a group that ignores its parents.
    static float InheritedAlpha(const Transform* t);
    // False when an enabled group from `t` upwards is not interactable.
    static bool InheritedInteractable(const Transform* t);

    void Fields(FieldVisitor& v) override;
    void OnDidApplyAnimationProperties() override { NotifyChildren(); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void NotifyChildren();
    float m_Alpha = 1;
    bool m_Interactable = true;
    bool m_BlocksRaycasts = true;
    bool m_IgnoreParentGroups = false;
};

}  // namespace Engine
