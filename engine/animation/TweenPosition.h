#pragma once
// Moves its object's local position from `from` to `to` (or, with
// useAnchoredPosition on a rectangle, its anchored position).
#include "engine/animation/Tweener.h"
#include "engine/core/Math.h"

namespace Engine {

class TweenPosition : public Tweener {
    QX_OBJECT("TweenPosition")
public:
    Vector3 from;
    Vector3 to;
    bool useAnchoredPosition = false;

    Vector3 GetValue() const;
    void SetValue(Vector3 position);

    // Starts (or reuses) a local-position tween on `go` from its current position.
    static Ref<TweenPosition> Begin(GameObject& go, float duration, Vector3 position);

    void SetStartToCurrentValue() override { from = GetValue(); }
    void SetEndToCurrentValue() override { to = GetValue(); }
    void SetCurrentValueToStart() override { SetValue(from); }
    void SetCurrentValueToEnd() override { SetValue(to); }

    void Fields(FieldVisitor& v) override;

protected:
    void OnUpdate(float factor, bool isFinished) override;
};

}  // namespace Engine
