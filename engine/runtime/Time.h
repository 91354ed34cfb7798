#pragma once
// Frame time as the frame loop sets it.
namespace Engine {

class Time {
public:
    // The readers are inline: every running script reads the clock each frame.
    static float DeltaTime() { return s_State.inFixed ? s_State.fixedDelta : s_State.delta; }
    static float UnscaledDeltaTime() { return s_State.unscaledDelta; }
    static float FixedDeltaTime() { return s_State.fixedDelta; }
    static void SetFixedDeltaTime(float dt);
    static double GetTime() { return s_State.inFixed ? s_State.fixedTime : s_State.time; }  // scaled seconds since start
    static double UnscaledTime() { return s_State.unscaled; }                                // unscaled seconds since start
    static double FixedTime() { return s_State.fixedTime; }
    static double RealtimeSinceStartup() { return s_State.realtime; }
    static float TimeScale() { return s_State.scale; }
    static void SetTimeScale(float scale);
    static int FrameCount() { return s_State.frame; }
    static bool InFixedTimeStep() { return s_State.inFixed; }

    // Frame loop internals.
    static void InternalBeginFrame(double unscaledDelta);
    static void InternalBeginFixedStep();
    static void InternalEndFixedStep();
    static void InternalReset();
    static void InternalSetRealtime(double seconds);

private:
    struct State {
        float delta = 0, unscaledDelta = 0, fixedDelta = 0.02f, scale = 1;
        double time = 0, unscaled = 0, fixedTime = 0, realtime = 0;
        int frame = 0;
        bool inFixed = false;
    };
    static State s_State;
};

}  // namespace Engine
