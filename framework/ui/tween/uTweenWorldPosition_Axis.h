/*
 * Declares a float tween that acts on one chosen component of a world position, with the Transform
 * held in a Ref so that it is looked up once.
 */
#pragma once
// Moves one axis of its object's world position.
#include "engine/animation/ValueTweener.h"
#include "framework/ui/tween/TweenAxis.h"

namespace QXGame {

class uTweenWorldPosition_Axis : public Engine::ValueTweener {
    QX_OBJECT("uTweenWorldPosition_Axis")
public:
    // Used unless Fields or a caller sets another axis.
    TweenAxis axis = TweenAxis::x;
    Engine::Ref<Engine::Transform> mTransform;

    Engine::Vector3 GetValue();
    void SetValue(Engine::Vector3 position);

    void Fields(Engine::FieldVisitor& v) override;

protected:
    void OnValueUpdate(float value, bool isFinished) override;

private:
    Engine::Transform& Own();
};

}  // namespace QXGame
