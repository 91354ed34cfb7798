#pragma once
// Base of the UI components: script components that hear about changes of their
// rectangle, parent and canvas groups. Derived classes that override OnEnable or
// OnDisable call these first.
#include "engine/scene/RectTransform.h"
#include "engine/scene/ScriptComponent.h"

namespace Engine {

class UIBehaviour : public ScriptComponent {
    QX_OBJECT("UIBehaviour")
public:
    virtual bool IsActive() const { return IsActiveAndEnabled(); }
    // Null when the object has a plain transform.
    RectTransform* GetRectTransform() const;

    // Notifications, delivered by the canvas update before drawing.
    virtual void OnRectTransformDimensionsChange() {}
    virtual void OnTransformParentChanged() {}
    // Children were added, removed or reordered.
    virtual void OnTransformChildrenChanged() {}
    virtual void OnCanvasHierarchyChanged() {}
    virtual void OnCanvasGroupChanged() {}
    // After an animator wrote fields of this component.
    virtual void OnDidApplyAnimationProperties() {}

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Engine
