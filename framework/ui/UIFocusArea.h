#pragma once
// A tutorial spotlight: four masks around a rectangular hole that shrinks from
// startSize onto a target over focusTime, and can open out again.
//   focusState: 0 hidden, 1 closing in, 2 focused, 3 opening out.
#include "engine/animation/AnimationCurve.h"
#include "engine/core/FieldVisitor.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/ScriptComponent.h"

#include <vector>

namespace QXGame {

class UIFocusArea : public Engine::ScriptComponent {
    QX_OBJECT("UIFocusArea")
public:
    std::vector<Engine::Ref<Engine::RectTransform>> masks;
    Engine::AnimationCurve focusCurve = Engine::AnimationCurve::Linear(0, 0, 1, 1);
    float focusTime = 0.5f;
    Engine::Vector2 startSize{1000, 2000};
    Engine::Ref<Engine::RectTransform> areaFrame;
    Engine::Vector2 tarSize;
    Engine::Vector2 currSize;
    float timer = 0;
    int focusState = 0;

    // A world position and a hole size.
    void Focus(Engine::Vector3 tarPos, Engine::Vector2 size);
    // Centres a hole of tar's size plus sizeExpand on tar's rectangle, whatever its pivot.
    void FocusRectTrans(Engine::RectTransform* tar, Engine::Vector2 offset, Engine::Vector2 sizeExpand);
    void StartFocus();
    void EndFocus();

    void Fields(Engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    void Update() override;

private:
    void UpdateFocusSize();
    void Finish();
};

}  // namespace QXGame
