/*
 * Turns a tweened number into a chain of moves. An update measures the path if needed, then lets
 * the base class work out the value, whose floor picks a point; a separate position tween on the
 * target does the moving.
 */
#include "framework/ui/tween/uTweenPathTrans.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"

#include <cmath>

namespace QXGame {

QX_REGISTER_TYPE(uTweenPathTrans, Engine::ValueTweener)

void uTweenPathTrans::Fields(Engine::FieldVisitor& v) {
    ValueTweener::Fields(v);
    v.Field("target", target);
    v.Field("paths", paths);
}

// Runs once, guarded by mCache, so points added later do not widen the range. Four points give 0
// to 3; fewer than two give 0 to 0.
void uTweenPathTrans::CachePath() {
    if (mCache) return;
    mCache = true;
    mPathsCount = paths.size() >= 2 ? static_cast<int>(paths.size()) - 1 : 0;
    if (!target) target = Engine::Ref<Engine::Transform>(&GetTransform());
    from = 0;
    to = static_cast<float>(mPathsCount);
}

void uTweenPathTrans::OnUpdate(float factor, bool isFinished) {
    CachePath();
    ValueTweener::OnUpdate(factor, isFinished);
}

void uTweenPathTrans::OnValueUpdate(float value, bool isFinished) {
    (void)isFinished;
    const float floored = std::floor(value);
    SetPathIndex(floored < 0 ? 0 : (floored > static_cast<float>(mPathsCount) ? mPathsCount : static_cast<int>(floored)));
}

void uTweenPathTrans::SetPathIndex(int index) {
    // Without this, values sharing a floor would restart the move over and over.
    if (index == mIndex) return;
    mIndex = index;
    if (paths.empty() || index < 0 || index >= static_cast<int>(paths.size())) return;  // no such point to go to
    if (!target) target = Engine::Ref<Engine::Transform>(&GetTransform());
    const float leg = duration / static_cast<float>(paths.size());
    Engine::Ref<Engine::TweenPosition> move = Tweener::Begin<Engine::TweenPosition>(target->GetGameObject(), leg);
    move->delay = 0;
    move->loopStyle = LoopStyle::Once;
    move->useAnchoredPosition = false;
    move->from = target->GetLocalPosition();
    move->to = paths[static_cast<size_t>(index)];
    if (leg <= 0) {
        move->Sample(1, true);
        move->SetEnabled(false);
    }
}

// No clamped index equals -1, so the next update starts a move even to point 0.
void uTweenPathTrans::ResetIndex() {
    m_Value = 0;
    mIndex = -1;
}

}  // namespace QXGame
