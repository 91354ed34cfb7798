/*
 * Declares a tween that passes its value to a canvas group and remembers it.
 */
#pragma once
// Fades the canvas group on its object.
#include "engine/animation/ValueTweener.h"
#include "engine/ui/CanvasGroup.h"

namespace QXGame {

class uTweenCanvasGroupAlpha : public Engine::ValueTweener {
    QX_OBJECT("uTweenCanvasGroupAlpha")
public:
    Engine::Ref<Engine::Transform> mTransform;
    float mAlpha = 0;
    // Filled by SetAlpha when empty; a group assigned beforehand is used instead.
    Engine::Ref<Engine::CanvasGroup> mCanvasGroup;

    float GetAlpha() const { return mAlpha; }
    void SetAlpha(float a);

protected:
    void OnValueUpdate(float value, bool isFinished) override;
};

}  // namespace QXGame
