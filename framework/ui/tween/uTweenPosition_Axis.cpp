/*
 * Drives a single coordinate of a position and leaves the other two as they are. Each value
 * triggers a read, a change of one component and a write, and the reading and writing sides pick
 * the same coordinate space from the same flags.
 */
#include "framework/ui/tween/uTweenPosition_Axis.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"

namespace QXGame {

QX_REGISTER_TYPE(uTweenPosition_Axis, Engine::ValueTweener)

namespace {
struct TweenAxisNames {
    TweenAxisNames() { Engine::TypeRegistry::Get().RegisterEnum("TweenAxis", {{"x", 0}, {"y", 1}, {"z", 2}}); }
} g_TweenAxisNames;
}  // namespace

void uTweenPosition_Axis::Fields(Engine::FieldVisitor& v) {
    ValueTweener::Fields(v);
    v.Field("axis", axis);
    v.Field("isRect", isRect);
    v.Field("isWorldPos", isWorldPos);
}

void uTweenPosition_Axis::Cache() {
    if (!mTransform) mTransform = Engine::Ref<Engine::Transform>(&GetTransform());
    // Stays empty on an object with a plain transform; isRect then has no effect and the local
    // position is used.
    if (!mRectTransform)
        if (auto* rect = dynamic_cast<Engine::RectTransform*>(mTransform.Get())) mRectTransform = Engine::Ref<Engine::RectTransform>(rect);
}

Engine::Vector3 uTweenPosition_Axis::GetValue() {
    Cache();
    // The world flag wins over isRect, and SetValue must keep this order or a value read in one
    // space would be written in another.
    if (isWorldPos) return mTransform->GetPosition();
    if (isRect && mRectTransform) {
        Engine::Vector2 p = mRectTransform->GetAnchoredPosition();
        return {p.x, p.y, 0};
    }
    return mTransform->GetLocalPosition();
}

void uTweenPosition_Axis::SetValue(Engine::Vector3 position) {
    Cache();
    if (isWorldPos) mTransform->SetPosition(position);
    else if (isRect && mRectTransform) mRectTransform->SetAnchoredPosition({position.x, position.y});
    else mTransform->SetLocalPosition(position);
}

void uTweenPosition_Axis::OnValueUpdate(float value, bool isFinished) {
    (void)isFinished;
    Engine::Vector3 p = GetValue();
    AxisOf(p, axis) = value;
    SetValue(p);
}

}  // namespace QXGame
