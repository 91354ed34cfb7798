/*
 * Plugs a pair of Vector3 endpoints into the Tweener base. Progress arrives as a factor in
 * OnUpdate, while the start and end overrides copy between an endpoint and the live position,
 * going through GetValue and SetValue.
 */
#pragma once
// Moves its object's world position from `from` to `to`.
#include "engine/animation/Tweener.h"
#include "engine/scene/RectTransform.h"

namespace QXGame {

class uTweenWorldPosition : public Engine::Tweener {
    QX_OBJECT("uTweenWorldPosition")
public:
    Engine::Vector3 from;
    Engine::Vector3 to;
    Engine::Ref<Engine::RectTransform> mRectTransform;
    Engine::Ref<Engine::Transform> mTransform;

    Engine::Vector3 GetValue();
    void SetValue(Engine::Vector3 position);

    static Engine::Ref<uTweenWorldPosition> Begin(Engine::GameObject& go, Engine::Vector3 from, Engine::Vector3 to, float duration,
                                                  float delay);

    // Overwrites the endpoint with where the object stands now; the object itself does not move.
    void SetStartToCurrentValue() override { from = GetValue(); }
    void SetEndToCurrentValue() override { to = GetValue(); }
    // The reverse direction: moves the object and leaves the endpoint alone.
    void SetCurrentValueToStart() override { SetValue(from); }
    void SetCurrentValueToEnd() override { SetValue(to); }

    void Fields(Engine::FieldVisitor& v) override;

protected:
    void OnUpdate(float factor, bool isFinished) override;

private:
    Engine::Transform& Own();
};

}  // namespace QXGame
