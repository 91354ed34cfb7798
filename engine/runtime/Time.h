#pragma once
// Frame time as the frame loop sets it.
namespace Engine {

class Time {
public:
    static float DeltaTime();
    static float UnscaledDeltaTime();
    static float FixedDeltaTime();
    static void SetFixedDeltaTime(float dt);
    static double GetTime();           // scaled seconds since start
    static double UnscaledTime();      // unscaled seconds since start
    static double FixedTime();
    static double RealtimeSinceStartup();
    static float TimeScale();
    static void SetTimeScale(float scale);
    static int FrameCount();
    static bool InFixedTimeStep();

    // Frame loop internals.
    static void InternalBeginFrame(double unscaledDelta);
    static void InternalBeginFixedStep();
    static void InternalEndFixedStep();
    static void InternalReset();
    static void InternalSetRealtime(double seconds);
};

}  // namespace Engine
