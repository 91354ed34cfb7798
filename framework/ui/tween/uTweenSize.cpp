/*
 * Blends the size delta of its object's rectangle linearly between two sizes; without a rectangle,
 * updates do nothing.
 */
#include "framework/ui/tween/uTweenSize.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"

namespace QXGame {

QX_REGISTER_TYPE(uTweenSize, Engine::Tweener)

void uTweenSize::Fields(Engine::FieldVisitor& v) {
    Tweener::Fields(v);
    v.Field("from", from);
    v.Field("to", to);
}

// Looks the rectangle up on first use and keeps it. Null means the transform is not a rectangle,
// so callers must check.
Engine::RectTransform* uTweenSize::Rect() {
    if (!mRectTransform)
        if (auto* rect = dynamic_cast<Engine::RectTransform*>(&GetTransform())) mRectTransform = Engine::Ref<Engine::RectTransform>(rect);
    return mRectTransform.Get();
}

Engine::Vector2 uTweenSize::GetValue() {
    Engine::RectTransform* rect = Rect();
    return rect ? rect->GetSizeDelta() : Engine::Vector2{};
}

void uTweenSize::SetValue(Engine::Vector2 size) {
    if (Engine::RectTransform* rect = Rect()) rect->SetSizeDelta(size);
}

void uTweenSize::OnUpdate(float factor, bool isFinished) {
    (void)isFinished;
    // From width 100 to 300, a factor of 0.25 gives 150.
    SetValue(from + (to - from) * factor);
}

}  // namespace QXGame
