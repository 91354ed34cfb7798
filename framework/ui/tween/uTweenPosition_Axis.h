#pragma once
// Moves one axis of its object's position: the world position, the anchored
// position of its rectangle (x and y only), or the local position.
#include "engine/animation/ValueTweener.h"
#include "engine/scene/RectTransform.h"
#include "framework/ui/tween/TweenAxis.h"

namespace QXGame {

class uTweenPosition_Axis : public Engine::ValueTweener {
    QX_OBJECT("uTweenPosition_Axis")
public:
    TweenAxis axis = TweenAxis::x;
    bool isRect = true;
    bool isWorldPos = false;
    Engine::Ref<Engine::RectTransform> mRectTransform;
    Engine::Ref<Engine::Transform> mTransform;

    // The position this tween moves, read and written as the flags say (an anchored
    // position reads z = 0).
    Engine::Vector3 GetValue();
    void SetValue(Engine::Vector3 position);

    void Fields(Engine::FieldVisitor& v) override;

protected:
    void OnValueUpdate(float value, bool isFinished) override;

private:
    void Cache();
};

}  // namespace QXGame
