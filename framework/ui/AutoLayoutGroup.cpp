/*
 * Lines up the active children of a target in a row or a column and resizes the target to fit
 * them. Rearrange measures the children into the parallel lists mChilds and mSizes, sets the
 * target's offsets, and then has RearrangeItem place the children from those lists. Enabling and
 * the layout callbacks come in through SetDirty, which also marks the target for a rebuild.
 */
#include "framework/ui/AutoLayoutGroup.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/LayoutRebuilder.h"

#include <algorithm>

namespace Mirova::UI {

QX_REGISTER_TYPE(AutoLayoutGroup, Engine::UIBehaviour)

using Engine::RectTransform;
using Engine::Vector2;

RectTransform* AutoLayoutGroup::Target() {
    // An unset target falls back to the component's own RectTransform and is stored. GetChildCount
    // and GetChild are const and use the same fallback without storing it.
    if (!target) target = Engine::Ref<RectTransform>(GetRectTransform());
    return target.Get();
}

void AutoLayoutGroup::horizontal(bool value) {
    if (mHorizontal == value) return;
    mHorizontal = value;
    Rearrange();
}

int AutoLayoutGroup::GetChildCount() const {
    RectTransform* t = target ? target.Get() : GetRectTransform();
    return t ? t->GetChildCount() : 0;
}

Engine::Transform* AutoLayoutGroup::GetChild(int i) const {
    RectTransform* t = target ? target.Get() : GetRectTransform();
    return t ? t->GetChild(i) : nullptr;
}

void AutoLayoutGroup::Rearrange() {
    // The flag turns away a nested call, which would otherwise clear the lists while the outer
    // call still uses them.
    if (!IsActive() || bDuringRearrange) return;
    RectTransform* t = Target();
    if (!t) return;
    bDuringRearrange = true;
    int count = GetChildCount();
    mSizes.clear();
    mChilds.clear();
    mSizes.reserve(static_cast<size_t>(std::max(1, count)));
    mChilds.reserve(static_cast<size_t>(std::max(1, count)));
    for (int i = 0; i < count; ++i) {
        auto* child = dynamic_cast<RectTransform*>(GetChild(i));
        // A skipped child takes neither a slot nor a gap.
        if (!child || !child->GetGameObject().ActiveSelf()) continue;
        Engine::Rect r = child->GetRect();
        Engine::Vector3 scale = child->GetLocalScale();
        mChilds.emplace_back(child);
        // The size is taken as shown: a child 100 wide at scale 0.5 needs 50.
        mSizes.push_back({r.width * scale.x, r.height * scale.y});
    }
    Vector2 total;
    for (const Vector2& s : mSizes) {
        if (mHorizontal) {
            total.x += s.x;
            total.y = std::max(total.y, s.y);
        } else {
            total.y += s.y;
            total.x = std::max(total.x, s.x);
        }
    }
    // There is one gap fewer than items, and max keeps the unsigned subtraction from wrapping when
    // there are none. Three children 100 wide with gap 10 need 320.
    float gaps = gap * static_cast<float>(std::max<size_t>(1, mSizes.size()) - 1);
    if (mHorizontal) total.x += gaps;
    else total.y += gaps;

    Engine::Rect current = t->GetRect();
    Vector2 pivot = t->GetPivot();
    Vector2 delta = total - current.size();
    // The pivot decides how growth is split between the edges. With reference pivots (0, 0) and
    // (1, 1), a pivot of 0.5 and 40 more width move the left edge by -20 and the right edge by
    // +20.
    t->SetOffsetMin(t->GetOffsetMin() - Vector2{delta.x * (pivot.x - rPivot_LeftBottom.x), delta.y * (pivot.y - rPivot_LeftBottom.y)});
    t->SetOffsetMax(t->GetOffsetMax() - Vector2{delta.x * (pivot.x - rPivot_RightTop.x), delta.y * (pivot.y - rPivot_RightTop.y)});
    RearrangeItem();
    bDuringRearrange = false;
}

void AutoLayoutGroup::RearrangeItem() {
    RectTransform* t = Target();
    if (!t) return;
    // Read again here, because Rearrange has just changed the target's size.
    Engine::Rect r = t->GetRect();
    float W = r.width, H = r.height;
    Vector2 pivot = t->GetPivot();
    float cursor = 0;
    for (size_t k = 0; k < mChilds.size(); ++k) {
        RectTransform* child = mChilds[k].Get();
        if (!child) continue;
        float w = mSizes[k].x, h = mSizes[k].y;
        Vector2 mn, mx;
        if (mHorizontal) {
            // Across the row the target's pivot sets the alignment: 0 puts children at the bottom,
            // 0.5 in the middle, 1 at the top.
            float e = pivot.y * (H - h);
            mn = {cursor, e};
            mx = {cursor + w, e + h};
            cursor += w + gap;
        } else {
            float left = pivot.x * (W - w);
            // The y axis points up, so a column fills from H downwards. With H 210, two heights of
            // 100 and gap 10, the slots span 110 to 210 and 0 to 100.
            mn = {left, H - cursor - h};
            mx = {left + w, H - cursor};
            cursor += h + gap;
        }
        // The slot holds the child as it shows (scaled); the child keeps its own size and
        // sits with its pivot where the scaled rectangle puts it.
        Vector2 own = child->GetRect().size();
        Vector2 pv = child->GetPivot();
        Vector2 pivotAt = mn + Vector2::Scale(pv, mx - mn);
        Vector2 rectMin = pivotAt - Vector2::Scale(pv, own);
        Vector2 amin = child->GetAnchorMin(), amax = child->GetAnchorMax();
        // Offsets count from the anchors, so the anchor's position in the target is subtracted.
        // With W 200 and an anchor at 0.5, a left edge at 20 becomes -80.
        child->SetOffsetMin(rectMin - Vector2::Scale(amin, {W, H}));
        child->SetOffsetMax(rectMin + own - Vector2::Scale(amax, {W, H}));
    }
}

void AutoLayoutGroup::SetDirty() {
    if (!IsActive()) return;
    Rearrange();
    // Tested again, so a component that is no longer active after Rearrange requests no rebuild.
    if (IsActive()) Engine::LayoutRebuilder::MarkLayoutForRebuild(Target());
}

void AutoLayoutGroup::SetLayoutHorizontal() { SetDirty(); }
void AutoLayoutGroup::SetLayoutVertical() { SetDirty(); }

void AutoLayoutGroup::OnEnable() {
    UIBehaviour::OnEnable();
    SetDirty();
}

void AutoLayoutGroup::OnDisable() { UIBehaviour::OnDisable(); }

// Visits the base class fields first, then the settings together with working state such as mSizes
// and the guard flag.
void AutoLayoutGroup::Fields(Engine::FieldVisitor& v) {
    UIBehaviour::Fields(v);
    v.Field("target", target);
    v.Field("gap", gap);
    v.Field("mHorizontal", mHorizontal);
    v.Field("mSizes", mSizes);
    v.Field("mChilds", mChilds);
    v.Field("rPivot_LeftBottom", rPivot_LeftBottom);
    v.Field("rPivot_RightTop", rPivot_RightTop);
    v.Field("bDuringRearrange", bDuringRearrange);
}

}  // namespace Mirova::UI
