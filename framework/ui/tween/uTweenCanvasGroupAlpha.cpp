/*
 * Sends each tweened value through SetAlpha, which looks up the canvas group when needed.
 */
#include "framework/ui/tween/uTweenCanvasGroupAlpha.h"

#include "engine/core/TypeRegistry.h"

namespace QXGame {

QX_REGISTER_TYPE(uTweenCanvasGroupAlpha, Engine::ValueTweener)

void uTweenCanvasGroupAlpha::SetAlpha(float a) {
    if (!mTransform) mTransform = Engine::Ref<Engine::Transform>(&GetTransform());
    if (!mCanvasGroup) mCanvasGroup = GetComponent<Engine::CanvasGroup>();
    if (mCanvasGroup) mCanvasGroup->SetAlpha(a);
    // Kept even without a canvas group, so GetAlpha returns the last requested alpha.
    mAlpha = a;
}

void uTweenCanvasGroupAlpha::OnValueUpdate(float value, bool isFinished) {
    (void)isFinished;
    SetAlpha(value);
}

}  // namespace QXGame
