/*
 * Closes and reopens the hole by moving currSize between startSize and tarSize. Focus and
 * FocusRectTrans place the object and set tarSize, then StartFocus begins the closing pass;
 * EndFocus begins the opening one. Update advances the timer and blends currSize, UpdateFocusSize
 * lays masks and frame around it, and Finish settles the exact end size.
 */
#include "framework/ui/UIFocusArea.h"

#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"

#include <cmath>

namespace QXGame {

QX_REGISTER_TYPE(UIFocusArea, Engine::ScriptComponent)

using Engine::Vector2;

void UIFocusArea::Awake() {
    // Pivots (0,0), (0,1), (1,1), (1,0): with the positions of UpdateFocusSize the masks
    // cover above, right of, below and left of the hole in a pinwheel.
    for (size_t i = 0; i < masks.size(); ++i)
        if (masks[i]) masks[i]->SetPivot({static_cast<float>(i / 2), static_cast<float>(((i % 3) + 1) / 2)});
    if (areaFrame) areaFrame->SetAnchoredPosition({0, 0});
}

void UIFocusArea::UpdateFocusSize() {
    float w = currSize.x, h = currSize.y;
    // Corners of the hole, clockwise from top left: a 200 x 100 hole gives (-100, 50), (100, 50),
    // (100, -50), (-100, -50).
    const Vector2 positions[4] = {{-w / 2, h / 2}, {w / 2, h / 2}, {w / 2, -h / 2}, {-w / 2, -h / 2}};
    for (size_t i = 0; i < masks.size() && i < 4; ++i)
        if (masks[i]) masks[i]->SetAnchoredPosition(positions[i]);
    if (areaFrame) areaFrame->SetSizeDelta({w, h});
}

void UIFocusArea::StartFocus() {
    currSize = startSize;
    UpdateFocusSize();
    timer = 0;
    focusState = 1;
    // Update skips a focusTime of zero or less, so the end state has to be applied here.
    if (focusTime <= 0) Finish();
}

void UIFocusArea::EndFocus() {
    timer = 0;
    focusState = 3;
    if (focusTime <= 0) Finish();
}

void UIFocusArea::Focus(Engine::Vector3 tarPos, Vector2 size) {
    GetGameObject().SetActive(true);
    GetTransform().SetPosition(tarPos);
    tarSize = size;
    StartFocus();
}

void UIFocusArea::FocusRectTrans(Engine::RectTransform* tar, Vector2 offset, Vector2 sizeExpand) {
    if (!tar) return;
    GetGameObject().SetActive(true);
    GetTransform().SetPosition(tar->GetPosition());
    Engine::Vector3 tarScale = tar->GetLossyScale(), ownScale = GetTransform().GetLossyScale();
    // Converts the target's units to this object's: target scale 2 against own scale 1 makes a
    // width of 100 count as 200. A zero own scale would divide by zero, so the target's scale is
    // used alone.
    float sx = ownScale.x != 0 ? tarScale.x / ownScale.x : tarScale.x;
    float sy = ownScale.y != 0 ? tarScale.y / ownScale.y : tarScale.y;
    Engine::Rect r = tar->GetRect();
    tarSize = {sizeExpand.x + sx * r.width, sizeExpand.y + sy * r.height};
    if (auto* own = dynamic_cast<Engine::RectTransform*>(&GetTransform())) {
        Vector2 pivot = tar->GetPivot();
        // The object now sits on the target's pivot; this moves it to the centre. With pivot.x 0
        // and a scaled width of 200 the shift is +100.
        own->SetAnchoredPosition(own->GetAnchoredPosition() +
                                 Vector2{offset.x + sx * r.width * (0.5f - pivot.x), offset.y + sy * r.height * (0.5f - pivot.y)});
    }
    StartFocus();
}

void UIFocusArea::Update() {
    if (focusTime <= 0 || (focusState != 1 && focusState != 3)) return;
    timer += Engine::Time::DeltaTime();
    float p = Engine::Mathf::Clamp01(focusCurve.Evaluate(timer / focusTime));
    if (focusState == 1) currSize = startSize + (tarSize - startSize) * p;
    else currSize = tarSize + (startSize - tarSize) * p;
    UpdateFocusSize();
    // Tested on the timer, not on p, so a curve that does not end at 1 still finishes on the exact
    // size.
    if (timer >= focusTime) Finish();
}

void UIFocusArea::Finish() {
    if (focusState == 1) {
        focusState = 2;
        currSize = tarSize;
    } else if (focusState == 3) {
        focusState = 0;
        currSize = startSize;
        GetGameObject().SetActive(false);
    }
    UpdateFocusSize();
}

void UIFocusArea::Fields(Engine::FieldVisitor& v) {
    ScriptComponent::Fields(v);
    v.Field("masks", masks);
    v.Field("focusCurve", focusCurve);
    v.Field("focusTime", focusTime);
    v.Field("startSize", startSize);
    v.Field("areaFrame", areaFrame);
}

}  // namespace QXGame
