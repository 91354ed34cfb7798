#include "engine/runtime/Time.h"

namespace Engine {
namespace {
struct TimeState {
    float delta = 0, unscaledDelta = 0, fixedDelta = 0.02f, scale = 1;
    double time = 0, unscaled = 0, fixedTime = 0, realtime = 0;
    int frame = 0;
    bool inFixed = false;
};
TimeState g;
}  // namespace

float Time::DeltaTime() { return g.inFixed ? g.fixedDelta : g.delta; }
float Time::UnscaledDeltaTime() { return g.unscaledDelta; }
float Time::FixedDeltaTime() { return g.fixedDelta; }
void Time::SetFixedDeltaTime(float dt) { g.fixedDelta = dt > 0 ? dt : g.fixedDelta; }
double Time::GetTime() { return g.inFixed ? g.fixedTime : g.time; }
double Time::UnscaledTime() { return g.unscaled; }
double Time::FixedTime() { return g.fixedTime; }
double Time::RealtimeSinceStartup() { return g.realtime; }
float Time::TimeScale() { return g.scale; }
void Time::SetTimeScale(float scale) { g.scale = scale < 0 ? 0 : scale; }
int Time::FrameCount() { return g.frame; }
bool Time::InFixedTimeStep() { return g.inFixed; }

void Time::InternalBeginFrame(double unscaledDelta) {
    g.unscaledDelta = static_cast<float>(unscaledDelta);
    g.delta = static_cast<float>(unscaledDelta * g.scale);
    g.unscaled += unscaledDelta;
    g.time += unscaledDelta * g.scale;
    ++g.frame;
}
void Time::InternalBeginFixedStep() {
    g.inFixed = true;
    g.fixedTime += g.fixedDelta;
}
void Time::InternalEndFixedStep() { g.inFixed = false; }
void Time::InternalReset() {
    float fixed = g.fixedDelta;
    g = TimeState{};
    g.fixedDelta = fixed;
}
void Time::InternalSetRealtime(double seconds) { g.realtime = seconds; }

}  // namespace Engine
