#pragma once
// Counts an integer on its object's text from `start` down to `end` (or up): the
// floor of the tweened value held between the two, with an event on every change.
#include "engine/animation/ValueTweener.h"
#include "engine/core/Event.h"
#include "engine/ui/Text.h"

#include <climits>

namespace QXGame {

class uTweenCountDown : public Engine::ValueTweener {
    QX_OBJECT("uTweenCountDown")
public:
    int start = 0;
    int end = 0;
    Engine::Event<> onValueChange;
    Engine::Ref<Engine::Text> mText;
    int previousValue = INT_MIN;

    void Fields(Engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    void OnValueUpdate(float value, bool isFinished) override;
};

}  // namespace QXGame
