#pragma once
// Moves its object between the world positions of two other objects. The two
// positions are read again at the start of each pass (factor exactly 0), so the
// ends may move between passes.
#include "engine/animation/Tweener.h"

namespace QXGame {

class uTweenPositionTarget : public Engine::Tweener {
    QX_OBJECT("uTweenPositionTarget")
public:
    Engine::Ref<Engine::GameObject> from;
    Engine::Ref<Engine::GameObject> to;
    Engine::Ref<Engine::Transform> mTransform;
    Engine::Vector3 from_pos;
    Engine::Vector3 to_pos;

    Engine::Vector3 GetValue();
    void SetValue(Engine::Vector3 position);
    // Re-reads the two objects' world positions; logs and keeps the old ones when one is missing.
    void UpdateTargetPos();

    static Engine::Ref<uTweenPositionTarget> Begin(Engine::GameObject& go, Engine::Ref<Engine::GameObject> from,
                                                   Engine::Ref<Engine::GameObject> to, float duration, float delay);

    void SetStartToCurrentValue() override { from_pos = GetValue(); }
    void SetEndToCurrentValue() override { to_pos = GetValue(); }
    void SetCurrentValueToStart() override { SetValue(from ? from->GetTransform().GetPosition() : from_pos); }
    void SetCurrentValueToEnd() override { SetValue(to ? to->GetTransform().GetPosition() : to_pos); }

    void Fields(Engine::FieldVisitor& v) override;

protected:
    void OnUpdate(float factor, bool isFinished) override;

private:
    Engine::Transform& Own();
};

}  // namespace QXGame
