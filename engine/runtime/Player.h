#pragma once
// The frame loop. One frame: pending scene loads; fixed steps (accumulator) with their
// routines; completions of work from other threads; Start and Update; routines;
// LateUpdate; the canvas update (layout and UI meshes); end-of-frame routines; deferred destroys.
#include <chrono>
#include <memory>
#include <string>

namespace Engine {

class WorkerPool;

struct PlayerOptions {
    std::string packagePath;         // the installed package folder
    std::string persistentDataPath;  // the writable data folder
    std::string deviceProfile;       // optional JSON device profile
    bool manualClock = true;         // tests drive the clock with Step(dt)
};

class Player {
public:
    explicit Player(PlayerOptions options = {});
    ~Player();
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    static Player* Current();

    // Manual clock: runs one frame that lasts dt seconds.
    void Step(double dt = 1.0 / 60.0);
    void StepFrames(int frames, double dt = 1.0 / 60.0);
    // Manual clock: runs frames until the predicate holds or maxFrames ran; true if it held.
    template <class Pred>
    bool StepUntil(Pred&& pred, int maxFrames = 10000, double dt = 1.0 / 60.0) {
        for (int i = 0; i < maxFrames; ++i) {
            if (pred()) return true;
            Step(dt);
        }
        return pred();
    }
    // Real clock: runs one frame measured against the wall clock, sleeping for the target frame rate.
    void RunFrame();
    // Real clock: runs until a quit request or the time limit; returns false on time-out.
    bool RunUntilQuit(double maxSeconds);

    // Loads the boot scene (index 0 of the build list) of the package.
    bool LoadBootScene();
    const PlayerOptions& Options() const { return m_Options; }
    // The workers of background loads; null once teardown has begun.
    const std::shared_ptr<WorkerPool>& Workers() const { return m_Workers; }
    float MaximumDeltaTime = 1.0f / 3.0f;

private:
    void Frame(double dt);
    PlayerOptions m_Options;
    std::shared_ptr<WorkerPool> m_Workers;
    double m_Accumulator = 0;
    double m_ManualRealtime = 0;
    std::chrono::steady_clock::time_point m_Start;
    std::chrono::steady_clock::time_point m_LastFrame;
};

}  // namespace Engine
