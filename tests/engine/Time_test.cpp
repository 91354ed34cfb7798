/*
 * Tests the engine clock by stepping a Player with given frame lengths and comparing scaled,
 * unscaled and fixed time with worked values. A probe component adds a sample to a global list on
 * each fixed step and each frame, and the tests read that list after stepping. The fixed step
 * outlives a Player, so the fixture puts it and the time scale back after each test. The last test
 * runs on the real clock and so checks bounds instead of exact values.
 */
#include "engine/platform/Application.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ScriptComponent.h"
#include "support/PlayerFixture.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

using namespace Engine;

namespace {

struct Sample {
    float delta;
    double time;
    bool fixed;
};
std::vector<Sample> g_Samples;

class TimeProbe : public ScriptComponent {
    QX_OBJECT("TimeProbe")
public:
    // The frame count starts at 0 and rises, so -1 never matches and the probe does not quit
    // unless a test sets this.
    int quitAtFrame = -1;
protected:
    void FixedUpdate() override { g_Samples.push_back({Time::DeltaTime(), Time::GetTime(), Time::InFixedTimeStep()}); }
    void Update() override {
        g_Samples.push_back({Time::DeltaTime(), Time::GetTime(), Time::InFixedTimeStep()});
        if (Time::FrameCount() == quitAtFrame) Application::Quit(3);
    }
};
QX_REGISTER_TYPE(TimeProbe, ScriptComponent)

class TimeTest : public QXTest::PlayerFixture {
protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        g_Samples.clear();
    }
    void TearDown() override {
        Time::SetTimeScale(1);
        Time::SetFixedDeltaTime(0.02f);
        PlayerFixture::TearDown();
    }
};

TEST_F(TimeTest, ManualClockAdvancesExactlyByTheGivenSteps) {
    EXPECT_EQ(Time::FrameCount(), 0);
    EXPECT_FLOAT_EQ(Time::FixedDeltaTime(), 0.02f);
    // Scaled time grows by dt times scale, unscaled by dt alone. In the rows below 0.15 + 0.1·0.5
    // = 0.2, scale 0 holds it at 0.2, and 0.2·2 brings it to 0.6, while the unscaled steps add up
    // to 0.55.
    struct Frame { double dt; float scale; double time; double unscaled; };
    const Frame frames[] = {
        {0.1, 1.0f, 0.1, 0.1}, {0.05, 1.0f, 0.15, 0.15}, {0.1, 0.5f, 0.2, 0.25}, {0.1, 0.0f, 0.2, 0.35}, {0.2, 2.0f, 0.6, 0.55},
    };
    int frame = 0;
    for (auto f : frames) {
        Time::SetTimeScale(f.scale);
        player->Step(f.dt);
        ++frame;
        EXPECT_EQ(Time::FrameCount(), frame);
        EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), static_cast<float>(f.dt));
        EXPECT_FLOAT_EQ(Time::DeltaTime(), static_cast<float>(f.dt * f.scale));
        EXPECT_NEAR(Time::GetTime(), f.time, 1e-9);
        EXPECT_NEAR(Time::UnscaledTime(), f.unscaled, 1e-9);
        EXPECT_NEAR(Time::RealtimeSinceStartup(), f.unscaled, 1e-9);
    }
}

TEST_F(TimeTest, FixedStepsSeeTheFixedDeltaAndFixedTime) {
    GameObject::Create("probe")->AddComponent<TimeProbe>();
    Time::SetFixedDeltaTime(0.025f);
    // 0.06 holds two whole steps of 0.025 with 0.01 left over, and those steps run before the
    // frame's Update.
    player->Step(0.06);
    ASSERT_EQ(g_Samples.size(), 3u);  // two fixed steps, then the frame
    EXPECT_TRUE(g_Samples[0].fixed);
    EXPECT_FLOAT_EQ(g_Samples[0].delta, 0.025f);
    EXPECT_NEAR(g_Samples[0].time, 0.025, 1e-6);
    EXPECT_NEAR(g_Samples[1].time, 0.05, 1e-6);
    EXPECT_FALSE(g_Samples[2].fixed);
    EXPECT_FLOAT_EQ(g_Samples[2].delta, 0.06f);
    EXPECT_NEAR(g_Samples[2].time, 0.06, 1e-9);
}

TEST_F(TimeTest, LongFramesRunAtMostTheMaximumDeltaOfFixedSteps) {
    GameObject::Create("probe")->AddComponent<TimeProbe>();
    player->Step(5.0);
    size_t fixed = 0;
    for (auto& s : g_Samples) fixed += s.fixed;
    // The capped third of a second holds 16.67 steps, so 16 run; the full 5 s would have needed
    // 250.
    EXPECT_EQ(fixed, 16u);  // 1/3 s of 0.02 s steps
    EXPECT_FALSE(Time::InFixedTimeStep());
}

TEST_F(TimeTest, PausedTimeRunsNoFixedSteps) {
    GameObject::Create("probe")->AddComponent<TimeProbe>();
    Time::SetTimeScale(0);
    player->StepFrames(10, 0.05);
    for (auto& s : g_Samples) EXPECT_FALSE(s.fixed);
    // Update still runs on each of the ten frames at scale 0; only the fixed steps stop.
    EXPECT_EQ(g_Samples.size(), 10u);
}

TEST_F(TimeTest, NewPlayerStartsTheClockAgain) {
    player->StepFrames(5, 0.1);
    Time::SetFixedDeltaTime(0.01f);
    RestartPlayer();
    EXPECT_EQ(Time::FrameCount(), 0);
    EXPECT_EQ(Time::GetTime(), 0.0);
    // The fixed step is a setting and survives the restart, unlike the frame count and the time.
    EXPECT_FLOAT_EQ(Time::FixedDeltaTime(), 0.01f);
}

TEST_F(TimeTest, QuitRequestEndsTheRun) {
    auto probe = GameObject::Create("probe")->AddComponent<TimeProbe>();
    probe->quitAtFrame = 4;
    // True means a quit ended the run; false, as in the real clock test, means the limit passed
    // first.
    EXPECT_TRUE(player->RunUntilQuit(10.0));
    EXPECT_EQ(Time::FrameCount(), 4);
    EXPECT_TRUE(Application::IsQuitRequested());
    EXPECT_EQ(Application::ExitCode(), 3);
}

TEST(RealClockTest, FramesFollowTheWallClockAndTheTargetFrameRate) {
    Debug::SetConsoleEnabled(false);
    PlayerOptions opts;
    opts.manualClock = false;
    Player player(opts);
    // Step belongs to the manual clock, so it is refused here and RunFrame is used.
    EXPECT_THROW(player.Step(), std::logic_error);
    Application::SetTargetFrameRate(100);
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 5; ++i) player.RunFrame();
    double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Five frames at 100 per second take about 0.05 s. There is a little slack below and no upper
    // bound, as a busy machine may be slower.
    EXPECT_GE(elapsed, 0.045);
    EXPECT_GT(Time::DeltaTime(), 0.009f);
    EXPECT_NEAR(Time::UnscaledTime(), Time::RealtimeSinceStartup(), 0.02);
    EXPECT_EQ(Time::FrameCount(), 5);
    EXPECT_FALSE(player.RunUntilQuit(0.03));
    Application::SetTargetFrameRate(-1);
}

}  // namespace
