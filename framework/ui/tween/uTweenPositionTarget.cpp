/*
 * Blends its object's world position between two stored positions, which are copies taken from the
 * `from` and `to` objects. An update at factor 0 refreshes the copies first and then blends; later
 * updates reuse them, so an object that moves in mid-pass does not bend the path.
 */
#include "framework/ui/tween/uTweenPositionTarget.h"

#include "engine/core/Debug.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"

namespace QXGame {

QX_REGISTER_TYPE(uTweenPositionTarget, Engine::Tweener)

void uTweenPositionTarget::Fields(Engine::FieldVisitor& v) {
    Tweener::Fields(v);
    v.Field("from", from);
    v.Field("to", to);
}

Engine::Transform& uTweenPositionTarget::Own() {
    if (!mTransform) mTransform = Engine::Ref<Engine::Transform>(&GetTransform());
    return *mTransform;
}

Engine::Vector3 uTweenPositionTarget::GetValue() { return Own().GetPosition(); }
void uTweenPositionTarget::SetValue(Engine::Vector3 position) { Own().SetPosition(position); }

void uTweenPositionTarget::UpdateTargetPos() {
    // One missing object leaves both copies as they were, so the pair never mixes old and new.
    if (!from || !to) {
        Engine::Debug::LogError("tweenPositionTarget error: From or To is null");
        return;
    }
    from_pos = from->GetTransform().GetPosition();
    to_pos = to->GetTransform().GetPosition();
}

void uTweenPositionTarget::OnUpdate(float factor, bool isFinished) {
    (void)isFinished;
    if (factor == 0) UpdateTargetPos();
    // The factor is not clamped here: from x = 2 to x = 10, a factor of 0.25 gives 4 and 1.5 gives
    // 14.
    SetValue(from_pos + (to_pos - from_pos) * factor);
}

Engine::Ref<uTweenPositionTarget> uTweenPositionTarget::Begin(Engine::GameObject& go, Engine::Ref<Engine::GameObject> from,
                                                              Engine::Ref<Engine::GameObject> to, float duration, float delay) {
    Engine::Ref<uTweenPositionTarget> tween = Tweener::Begin<uTweenPositionTarget>(go, duration);
    tween->from = std::move(from);
    tween->to = std::move(to);
    tween->delay = delay;
    if (duration <= 0) {
        tween->Sample(1, true);
        tween->SetEnabled(false);
    }
    return tween;
}

}  // namespace QXGame
