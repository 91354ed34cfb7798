/*
 * Runs coroutines on a host component, steps the player by hand and checks in which frame and
 * phase each one resumes. Routines and the host's frame callbacks append to one global trace, so
 * their relative order can be compared; other tests count ticks or keep a log of their own. The
 * fixture spends frame 1 before a test starts, so the first step inside a test is frame 2. The
 * last test drives a routine by hand with MoveNext, without a player.
 */
#include "engine/core/Debug.h"
#include "engine/runtime/AsyncOperation.h"
#include "engine/runtime/Coroutine.h"
#include "engine/runtime/Routine.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ScriptComponent.h"
#include "support/PlayerFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

using namespace Engine;

namespace {

// Every event of a frame, in order, so a test can tell where a routine resumed.
std::vector<std::string> g_Trace;

class Host : public ScriptComponent {
    QX_OBJECT("RoutineTestHost")
protected:
    void FixedUpdate() override { g_Trace.push_back("FixedUpdate"); }
    void Update() override { g_Trace.push_back("Update"); }
    void LateUpdate() override { g_Trace.push_back("LateUpdate"); }
};
QX_REGISTER_TYPE(Host, ScriptComponent)

class ManualOperation : public AsyncOperation {
public:
    void Finish() { MarkDone(); }
};

// Takes the wait and the tag by value, so they live in the coroutine's own frame across the
// suspension; a reference to a caller's temporary would dangle.
Routine WaitOnce(Yield wait, std::string tag) {
    g_Trace.push_back(tag + ":begin");
    co_yield std::move(wait);
    g_Trace.push_back(tag + ":resumed@" + std::to_string(Time::FrameCount()) + (Time::InFixedTimeStep() ? ":fixed" : ""));
}

Routine Inner(std::vector<std::string>& log) {
    log.push_back("inner:start");
    co_yield nullptr;
    log.push_back("inner:after frame");
    co_yield WaitForSeconds(0.05f);
    log.push_back("inner:end@" + std::to_string(Time::FrameCount()));
}

Routine Outer(std::vector<std::string>& log) {
    log.push_back("outer:start");
    co_yield Inner(log);
    log.push_back("outer:after inner@" + std::to_string(Time::FrameCount()));
}

// The loop never ends by itself, so a count that stands still shows that the routine was stopped.
// The first tick already comes from the StartCoroutine call.
Routine Forever(int& ticks) {
    for (;;) {
        ++ticks;
        co_yield nullptr;
    }
}

// Yields once before throwing, so the exception arises in a later frame and not in the
// StartCoroutine call.
Routine Throws() {
    co_yield nullptr;
    throw std::runtime_error("routine failed on purpose");
}

class RoutineTest : public QXTest::PlayerFixture {
protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        g_Trace.clear();
        go = GameObject::Create("host");
        host = go->AddComponent<Host>();
        player->Step(0.001);  // Start has run
        g_Trace.clear();
    }

public:
    Ref<GameObject> go;
    Ref<Host> host;
};

TEST_F(RoutineTest, EachWaitResumesInItsPhase) {
    struct Case {
        const char* name;
        std::function<Yield()> wait;
        std::vector<std::string> firstFrame;  // frame 2 lasts 0.03 s
    };
    const std::vector<Case> cases = {
        {"null waits one frame", [] { return Yield(nullptr); }, {"FixedUpdate", "Update", "w:resumed@2", "LateUpdate"}},
        {"boxed int waits one frame", [] { return Yield(5); }, {"FixedUpdate", "Update", "w:resumed@2", "LateUpdate"}},
        {"fixed step resumes after FixedUpdate", [] { return Yield(WaitForFixedUpdate{}); },
         {"FixedUpdate", "w:resumed@2:fixed", "Update", "LateUpdate"}},
        {"end of frame resumes after LateUpdate", [] { return Yield(WaitForEndOfFrame{}); },
         {"FixedUpdate", "Update", "LateUpdate", "w:resumed@2"}},
        {"seconds not yet over", [] { return Yield(WaitForSeconds(0.05f)); }, {"FixedUpdate", "Update", "LateUpdate"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new player starts the frame count again, which lets the cases share the expectation of
        // frame 2.
        RestartPlayer();
        go = GameObject::Create("host");
        host = go->AddComponent<Host>();
        player->Step(0.001);
        g_Trace.clear();
        host->StartCoroutine(WaitOnce(c.wait(), "w"));
        // StartCoroutine runs the body up to its first yield before it returns.
        EXPECT_EQ(g_Trace, std::vector<std::string>{"w:begin"});
        g_Trace.clear();
        player->Step(0.03);
        EXPECT_EQ(g_Trace, c.firstFrame);
    }
}

TEST_F(RoutineTest, WaitForSecondsUsesScaledTimeAndRealtimeDoesNot) {
    host->StartCoroutine(WaitOnce(WaitForSeconds(0.1f), "scaled"));
    host->StartCoroutine(WaitOnce(WaitForSecondsRealtime(0.1f), "real"));
    // At half speed each 0.03 s step adds 0.015 s of scaled time, so a wait of 0.1 s takes seven
    // steps (0.105 s) where real time takes four (0.12 s).
    Time::SetTimeScale(0.5f);
    for (int i = 0; i < 8; ++i) player->Step(0.03);
    // Real time reaches 0.1 s in frame 5 (0.121 s), scaled time in frame 8 (0.1205 s).
    std::vector<std::string> resumed;
    for (auto& t : g_Trace)
        if (t.find(":resumed") != std::string::npos) resumed.push_back(t);
    EXPECT_EQ(resumed, (std::vector<std::string>{"real:resumed@5", "scaled:resumed@8"}));
    Time::SetTimeScale(1.0f);
}

TEST_F(RoutineTest, NestedRoutineRunsToItsEndBeforeTheOuterGoesOn) {
    std::vector<std::string> log;
    host->StartCoroutine(Outer(log));
    // Starting the outer routine also runs the inner one to its first yield, all within the same
    // call. Later the outer one goes on in frame 5, where the inner one ends, without losing a
    // frame.
    EXPECT_EQ(log, (std::vector<std::string>{"outer:start", "inner:start"}));
    for (int i = 0; i < 5; ++i) player->Step(0.02);
    // Frame 2: after frame; wait until time >= 0.001 + 0.02 + 0.05: frame 5 (0.081 s).
    EXPECT_EQ(log, (std::vector<std::string>{"outer:start", "inner:start", "inner:after frame", "inner:end@5",
                                             "outer:after inner@5"}));
}

TEST_F(RoutineTest, YieldingACoroutineOrAnOperationWaitsForIt) {
    int ticks = 0;
    auto forever = host->StartCoroutine(Forever(ticks));
    auto op = std::make_shared<ManualOperation>();
    host->StartCoroutine(WaitOnce(Yield(forever), "coroutine"));
    host->StartCoroutine(WaitOnce(Yield(op), "operation"));
    // Steps this short reach no fixed step here, so the trace gains just two entries per frame.
    player->StepFrames(3, 0.001);
    EXPECT_EQ(g_Trace.size(), 2u + 3 * 2);  // two begins, Update and LateUpdate per frame
    // Both waits end after frame 4, between two steps, so both waiters resume in frame 5. Stopping
    // a coroutine counts as its end for whoever waits on it.
    op->Finish();
    host->StopCoroutine(forever);
    EXPECT_TRUE(forever->IsDone());
    int before = ticks;
    player->Step(0.001);
    EXPECT_EQ(ticks, before);
    EXPECT_NE(std::find(g_Trace.begin(), g_Trace.end(), "coroutine:resumed@5"), g_Trace.end());
    EXPECT_NE(std::find(g_Trace.begin(), g_Trace.end(), "operation:resumed@5"), g_Trace.end());
}

// Each routine ticks once at its start and once in each of two frames, so it stands at 3 when the
// act runs. Stopped at once it stays at 3; a deferred Destroy allows one more frame, giving 4; a
// routine that is not stopped runs five more frames and reaches 8.
TEST_F(RoutineTest, RoutinesStopWithTheirHost) {
    struct Case { const char* name; std::function<void(RoutineTest&)> act; int ticks; };
    const std::vector<Case> cases = {
        {"host destroyed at end of frame", [](RoutineTest& t) { Object::Destroy(t.host); }, 4},  // runs in the frame it dies at the end of
        {"host destroyed now", [](RoutineTest& t) { Object::DestroyImmediate(t.host); }, 3},
        {"object destroyed", [](RoutineTest& t) { Object::DestroyImmediate(t.go); }, 3},
        {"object deactivated", [](RoutineTest& t) { t.go->SetActive(false); }, 3},
        {"parent deactivated",
         [](RoutineTest& t) {
             auto parent = GameObject::Create("parent");
             t.go->GetTransform().SetParent(&parent->GetTransform());
             parent->SetActive(false);
         },
         3},
        {"StopAllCoroutines", [](RoutineTest& t) { t.host->StopAllCoroutines(); }, 3},
        {"component disabled keeps routines", [](RoutineTest& t) { t.host->SetEnabled(false); }, 8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RestartPlayer();
        go = GameObject::Create("host");
        host = go->AddComponent<Host>();
        int ticks = 0;
        auto handle = host->StartCoroutine(Forever(ticks));
        player->StepFrames(2);
        EXPECT_EQ(ticks, 3);
        c.act(*this);
        player->StepFrames(3);
        if (go && !go->ActiveSelf()) go->SetActive(true);  // reactivation does not restart them
        player->StepFrames(2);
        EXPECT_EQ(ticks, c.ticks);
        EXPECT_EQ(handle->IsDone(), c.ticks < 8);
    }
}

TEST_F(RoutineTest, StartOnInactiveObjectIsRefusedWithALogLine) {
    go->SetActive(false);
    int ticks = 0;
    // A refused start still returns a handle, already done, and the body does not run even to its
    // first yield.
    auto handle = host->StartCoroutine(Forever(ticks));
    EXPECT_TRUE(handle->IsDone());
    EXPECT_EQ(ticks, 0);
    EXPECT_TRUE(log->ContainsExact("A routine cannot start on 'host': the object is inactive"));
}

TEST_F(RoutineTest, FailingRoutineIsLoggedAndEnded) {
    auto handle = host->StartCoroutine(Throws());
    player->StepFrames(2);
    EXPECT_TRUE(handle->IsDone());
    EXPECT_TRUE(log->Contains("routine failed on purpose"));
    EXPECT_EQ(CoroutineRunner::Get().LiveCount(), 0u);
}

TEST_F(RoutineTest, InvokeCallsAfterTheDelay) {
    int calls = 0;
    host->Invoke([&] { ++calls; }, 0.05f);
    // Two steps make 0.04 s, short of the delay; the third makes 0.06 s and triggers the call, and
    // the later steps show that it does not repeat.
    player->StepFrames(2, 0.02);
    EXPECT_EQ(calls, 0);
    player->Step(0.02);
    EXPECT_EQ(calls, 1);
    player->StepFrames(3, 0.02);
    EXPECT_EQ(calls, 1);
}

}  // namespace

// Each element as yielded: null stays null after another element, and a literal 0 is a
// boxed int, not null.
TEST(RoutineElementsTest, CurrentIsWhatTheBodyYielded) {
    // The lambda captures nothing, which matters for a coroutine: captures live in the lambda
    // object, not in the coroutine frame.
    auto body = []() -> Engine::Routine {
        co_yield nullptr;
        co_yield 1.5f;
        co_yield nullptr;
        co_yield 0;
    };
    Engine::Routine routine = body();
    ASSERT_TRUE(routine.MoveNext());
    EXPECT_TRUE(routine.Current().IsNull());
    ASSERT_TRUE(routine.MoveNext());
    ASSERT_TRUE(routine.Current().Is<float>());
    EXPECT_EQ(routine.Current().As<float>(), 1.5f);
    ASSERT_TRUE(routine.MoveNext());
    EXPECT_TRUE(routine.Current().IsNull()) << "null after another element";
    ASSERT_TRUE(routine.MoveNext());
    ASSERT_TRUE(routine.Current().Is<int>());
    EXPECT_EQ(routine.Current().As<int>(), 0);
    // The fifth call runs past the last yield to the end of the body.
    EXPECT_FALSE(routine.MoveNext());
}
