/*
 * Moves its object in a straight line between two fixed world positions. Begin attaches and sets
 * up the tween from code, and updates then blend the two ends and write the result through the
 * cached transform.
 */
#include "framework/ui/tween/uTweenWorldPosition.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"

namespace QXGame {

QX_REGISTER_TYPE(uTweenWorldPosition, Engine::Tweener)

void uTweenWorldPosition::Fields(Engine::FieldVisitor& v) {
    Tweener::Fields(v);
    v.Field("from", from);
    v.Field("to", to);
}

// Fetches the transform on first use, so the position can be read or set before any update has
// run.
Engine::Transform& uTweenWorldPosition::Own() {
    if (!mTransform) {
        mTransform = Engine::Ref<Engine::Transform>(&GetTransform());
        if (auto* rect = dynamic_cast<Engine::RectTransform*>(mTransform.Get())) mRectTransform = Engine::Ref<Engine::RectTransform>(rect);
    }
    return *mTransform;
}

Engine::Vector3 uTweenWorldPosition::GetValue() { return Own().GetPosition(); }
void uTweenWorldPosition::SetValue(Engine::Vector3 position) { Own().SetPosition(position); }

void uTweenWorldPosition::OnUpdate(float factor, bool isFinished) {
    (void)isFinished;
    // From x = 0 to x = 8, a factor of 0.25 gives 2.
    SetValue(from + (to - from) * factor);
}

Engine::Ref<uTweenWorldPosition> uTweenWorldPosition::Begin(Engine::GameObject& go, Engine::Vector3 from, Engine::Vector3 to,
                                                            float duration, float delay) {
    Engine::Ref<uTweenWorldPosition> tween = Tweener::Begin<uTweenWorldPosition>(go, duration);
    tween->from = from;
    tween->to = to;
    tween->delay = delay;
    // With no time to run, the tween is sampled at its end and switched off at once. The ends must
    // be set before this, since the sample uses them.
    if (duration <= 0) {
        tween->Sample(1, true);
        tween->SetEnabled(false);
    }
    return tween;
}

}  // namespace QXGame
