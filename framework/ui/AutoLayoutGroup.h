#pragma once
// A row or column of the active children of `target`, separated by `gap`; the target
// is resized to hold them, growing away from its pivot (rPivot_LeftBottom and
// rPivot_RightTop say how much each edge moves).
#include "engine/core/FieldVisitor.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/ILayoutGroup.h"
#include "engine/ui/UIBehaviour.h"

#include <vector>

namespace Mirova::UI {

class AutoLayoutGroup : public Engine::UIBehaviour, public Engine::ILayoutGroup {
    QX_OBJECT("AutoLayoutGroup")
public:
    Engine::Ref<Engine::RectTransform> target;
    float gap = 10;

    bool horizontal() const { return mHorizontal; }
    // A different value rearranges at once.
    void horizontal(bool value);

    virtual int GetChildCount() const;
    virtual Engine::Transform* GetChild(int i) const;
    virtual void Rearrange();
    virtual void RearrangeItem();

    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;
    void Fields(Engine::FieldVisitor& v) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnRectTransformDimensionsChange() override { SetDirty(); }
    void OnTransformChildrenChanged() override { SetDirty(); }
    void OnCanvasHierarchyChanged() override { SetDirty(); }
    void OnCanvasGroupChanged() override { SetDirty(); }
    void OnDidApplyAnimationProperties() override { SetDirty(); }
    void SetDirty();
    Engine::RectTransform* Target();

    bool mHorizontal = true;
    std::vector<Engine::Vector2> mSizes;
    std::vector<Engine::Ref<Engine::RectTransform>> mChilds;
    Engine::Vector2 rPivot_LeftBottom{0, 0};
    Engine::Vector2 rPivot_RightTop{1, 1};
    bool bDuringRearrange = false;
};

}  // namespace Mirova::UI
