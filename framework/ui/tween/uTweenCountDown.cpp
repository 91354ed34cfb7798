#include "framework/ui/tween/uTweenCountDown.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"

#include <cmath>
#include <string>

namespace QXGame {

QX_REGISTER_TYPE(uTweenCountDown, Engine::ValueTweener)

void uTweenCountDown::Fields(Engine::FieldVisitor& v) {
    ValueTweener::Fields(v);
    v.Field("start", start);
    v.Field("end", end);
}

void uTweenCountDown::Awake() {
    previousValue = INT_MIN;  // the first value always counts as a change
    ValueTweener::Awake();
}

void uTweenCountDown::OnValueUpdate(float value, bool isFinished) {
    (void)isFinished;
    // Held to start first and to end last, in floating point so no value overflows.
    double n = std::floor(static_cast<double>(value));
    if (!(n <= start)) n = start;  // NaN too
    if (n < end) n = end;
    const int shown = static_cast<int>(n);
    if (!mText) mText = GetComponent<Engine::Text>();
    if (mText) mText->SetText(std::to_string(shown));
    if (shown != previousValue) {
        previousValue = shown;
        onValueChange.Invoke();
    }
}

}  // namespace QXGame
