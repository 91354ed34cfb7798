#pragma once
// Resizes the rectangle of its object from `from` to `to`.
#include "engine/animation/Tweener.h"
#include "engine/scene/RectTransform.h"

namespace QXGame {

class uTweenSize : public Engine::Tweener {
    QX_OBJECT("uTweenSize")
public:
    Engine::Vector2 from;
    Engine::Vector2 to;
    Engine::Ref<Engine::RectTransform> mRectTransform;

    // The rectangle's size; zero on an object without a rectangle.
    Engine::Vector2 GetValue();
    void SetValue(Engine::Vector2 size);

    void SetStartToCurrentValue() override { from = GetValue(); }
    void SetEndToCurrentValue() override { to = GetValue(); }
    void SetCurrentValueToStart() override { SetValue(from); }
    void SetCurrentValueToEnd() override { SetValue(to); }

    void Fields(Engine::FieldVisitor& v) override;

protected:
    void OnUpdate(float factor, bool isFinished) override;

private:
    Engine::RectTransform* Rect();
};

}  // namespace QXGame
