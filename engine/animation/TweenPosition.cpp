/*
 * Blends a position between two end points and writes it to the transform. Begin prepares the
 * tween, and each sample then arrives in OnUpdate, which stores its result through SetValue.
 */
#include "engine/animation/TweenPosition.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"
#include "engine/scene/RectTransform.h"

namespace Engine {

QX_REGISTER_TYPE(TweenPosition, Tweener)

void TweenPosition::Fields(FieldVisitor& v) {
    Tweener::Fields(v);
    v.Field("from", from);
    v.Field("to", to);
    v.Field("useAnchoredPosition", useAnchoredPosition);
}

Vector3 TweenPosition::GetValue() const {
    Transform& t = GetTransform();
    // A transform that is not a RectTransform falls back to the local position, here and in
    // SetValue.
    if (useAnchoredPosition)
        if (auto* rect = dynamic_cast<RectTransform*>(&t)) return rect->GetAnchoredPosition3D();
    return t.GetLocalPosition();
}

void TweenPosition::SetValue(Vector3 position) {
    Transform& t = GetTransform();
    if (useAnchoredPosition)
        if (auto* rect = dynamic_cast<RectTransform*>(&t)) {
            rect->SetAnchoredPosition3D(position);
            return;
        }
    t.SetLocalPosition(position);
}

void TweenPosition::OnUpdate(float factor, bool isFinished) {
    (void)isFinished;
    // The factor may leave 0..1 with an overshooting ease: from 0 to 10, a factor of 1.1 gives 11.
    SetValue(from * (1 - factor) + to * factor);
}

Ref<TweenPosition> TweenPosition::Begin(GameObject& go, float duration, Vector3 position) {
    Ref<TweenPosition> tween = Tweener::Begin<TweenPosition>(go, duration);
    tween->from = tween->GetValue();
    tween->to = position;
    // Samples the end now instead of at the next tick; onFinished is not fired on this path.
    if (duration <= 0) {
        tween->Sample(1, true);
        tween->SetEnabled(false);
    }
    return tween;
}

}  // namespace Engine
