/*
 * Advances the shared clock state that the inline readers return; between the begin and end calls
 * of a fixed step, DeltaTime and GetTime give the fixed values.
 */
#include "engine/runtime/Time.h"

namespace Engine {

constinit Time::State Time::s_State;

// Zero or less is ignored, so the frame loop's accumulator shrinks with each fixed step.
void Time::SetFixedDeltaTime(float dt) { s_State.fixedDelta = dt > 0 ? dt : s_State.fixedDelta; }
void Time::SetTimeScale(float scale) { s_State.scale = scale < 0 ? 0 : scale; }

void Time::InternalBeginFrame(double unscaledDelta) {
    s_State.unscaledDelta = static_cast<float>(unscaledDelta);
    s_State.delta = static_cast<float>(unscaledDelta * s_State.scale);
    s_State.unscaled += unscaledDelta;
    s_State.time += unscaledDelta * s_State.scale;
    ++s_State.frame;
}
void Time::InternalBeginFixedStep() {
    s_State.inFixed = true;
    s_State.fixedTime += s_State.fixedDelta;
}
void Time::InternalEndFixedStep() { s_State.inFixed = false; }
void Time::InternalReset() {
    // The fixed step survives a reset, while the scale returns to 1.
    float fixed = s_State.fixedDelta;
    s_State = State{};
    s_State.fixedDelta = fixed;
}
void Time::InternalSetRealtime(double seconds) { s_State.realtime = seconds; }

}  // namespace Engine
