/*
 * Steps a CoroutineExecutor by hand, one fixed update at a time, and checks in which pass each
 * routine runs, waits, ends or is dropped. Test routines write their name, step and pass number
 * into a shared trace, which is then compared as a whole, so both order and timing are covered. A
 * routine's life runs from StartCoroutine through its steps to a final state; a later pass sweeps
 * it out of the list and into a pool for reuse. Many tests stop, start or pause routines from
 * inside a running step, where the executor's list changes under the pass.
 */
#include "framework/common/CoroutineExecutor.h"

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

using namespace QXGame::Common;
using State = BaseCoroutine::CoroutineState;

namespace {

// An empty component that serves as the owner whose enabled state and lifetime control a routine.
class Host : public Engine::ScriptComponent {
    QX_OBJECT("TestCoroutineHost")
};
QX_REGISTER_TYPE(Host, Engine::ScriptComponent)

class CoroutineExecutorTest : public QXTest::PlayerFixture {
protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        // Delays are counted down by this step, so the pass numbers expected below depend on 0.02.
        Engine::Time::SetFixedDeltaTime(0.02f);
    }
    void Pass() {
        // Counted before the update, so steps of the first pass are marked @1 and anything run
        // before a pass would show @0.
        ++pass;
        executor.FixedUpdate();
    }
    void Passes(int n) {
        for (int i = 0; i < n; ++i) Pass();
    }
    // Records "<name>:<step>@<pass>" before each yield and "<name>:end@<pass>" last.
    Engine::Routine Script(std::string name, std::vector<Engine::Yield> yields) {
        // The parameters are taken by value because the body first runs in a later pass, when the
        // caller's temporaries are gone; the coroutine frame keeps its own copies. An empty list
        // records just the end.
        for (size_t i = 0; i < yields.size(); ++i) {
            trace.push_back(name + ":" + std::to_string(i) + "@" + std::to_string(pass));
            co_yield yields[i];
        }
        trace.push_back(name + ":end@" + std::to_string(pass));
    }
    Engine::Routine Outer() {
        trace.push_back("outer:start@" + std::to_string(pass));
        Engine::Routine inner = Script(std::string("inner"), std::vector<Engine::Yield>{nullptr});
        // Creating the inner routine runs none of it. Yielding it hands it to the executor, which
        // finishes it before this body goes on.
        co_yield std::move(inner);
        trace.push_back("outer:after@" + std::to_string(pass));
    }
    Engine::Routine Failing() {
        trace.push_back("failing@" + std::to_string(pass));
        co_yield nullptr;
        // The first step succeeds, so the exception comes out of the second one.
        throw std::runtime_error("routine failed");
    }
    Engine::Routine StopsEverything() {
        trace.push_back("stopper@" + std::to_string(pass));
        executor.StopAllCoroutine();
        co_yield nullptr;
        // If this entry shows up in the trace, a routine was resumed after being stopped.
        trace.push_back("stopper resumed");
    }
    // Like Script with `steps` null yields; `act` runs in step `actAt` before its yield.
    Engine::Routine Acting(std::string name, int steps, int actAt, std::function<void()> act) {
        for (int i = 0; i < steps; ++i) {
            trace.push_back(name + ":" + std::to_string(i) + "@" + std::to_string(pass));
            // An actAt of -1 matches no step, which gives a routine that never acts. The step is
            // already in the trace when the action runs, so a routine that stops itself still
            // shows it.
            if (i == actAt) act();
            co_yield nullptr;
        }
        trace.push_back(name + ":end@" + std::to_string(pass));
    }
    // Null stands for an empty list as well as for several routines. The call also hands out the
    // routine through AllCoroutine, and that changes how a running pass steps it.
    std::shared_ptr<BaseCoroutine> Only() {
        auto all = executor.AllCoroutine();
        return all.size() == 1 ? all[0] : nullptr;
    }

    CoroutineExecutor executor;
    std::vector<std::string> trace;
    int pass = 0;
};

TEST_F(CoroutineExecutorTest, NullRoutineIsRefusedAndNothingRuns) {
    EXPECT_EQ(executor.StartCoroutine(std::shared_ptr<Engine::IEnumerator>()), -1);
    Pass();
    EXPECT_TRUE(executor.AllCoroutine().empty());
    EXPECT_EQ(executor.StartCoroutine(Script("a", {})), 1) << "the refused start took no ID";
}

TEST_F(CoroutineExecutorTest, NothingRunsBeforeThePass) {
    executor.StartCoroutine(Script("a", {nullptr}));
    EXPECT_TRUE(trace.empty());
    Pass();
    EXPECT_EQ(trace, std::vector<std::string>{"a:0@1"});
}

// A delay d resumes in the k-th following pass, k the least whole number with k * 0.02 >= d.
TEST_F(CoroutineExecutorTest, BoxedDelaysCountDownInFixedSteps) {
    struct Case {
        const char* name;
        Engine::Yield delay;
        int resumesAfter;
    };
    // A first step in pass 1 with a delay of 0.5 resumes 0.5 / 0.02 = 25 passes later, in pass 26.
    // For 0.021 one pass leaves 0.001, so a second is needed. Zero and negative delays still cost
    // one pass.
    const std::vector<Case> cases{
        {"half a second", Engine::Yield(0.5f), 25},
        {"whole second as int", Engine::Yield(1), 50},
        {"negative", Engine::Yield(-3), 1},
        {"zero", Engine::Yield(0.0f), 1},
        {"a step and a bit", Engine::Yield(0.021f), 2},
        {"just under a step", Engine::Yield(0.019f), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        trace.clear();
        pass = 0;
        executor.StartCoroutine(Script("d", {c.delay}));
        Pass();
        ASSERT_EQ(trace, std::vector<std::string>{"d:0@1"});
        Passes(c.resumesAfter - 1);
        EXPECT_EQ(trace.size(), 1u) << "resumed too early, at pass " << pass;
        Pass();
        EXPECT_EQ(trace.back(), "d:end@" + std::to_string(1 + c.resumesAfter));
        // A finished routine stays listed until the following pass; this one sweeps it out, so the
        // next case starts with an empty list.
        Pass();
        EXPECT_TRUE(executor.AllCoroutine().empty());
    }
}

TEST_F(CoroutineExecutorTest, OtherElementsAdvanceAgainInTheNextPass) {
    // None of these elements is a boxed number, so each costs one pass. That holds for
    // WaitForSeconds(5) too, which does not wait five seconds here.
    executor.StartCoroutine(Script("e", {nullptr, Engine::WaitForFixedUpdate{}, Engine::WaitForSeconds(5), true,
                                         Engine::WaitForEndOfFrame{}}));
    Passes(6);
    EXPECT_EQ(trace, (std::vector<std::string>{"e:0@1", "e:1@2", "e:2@3", "e:3@4", "e:4@5", "e:end@6"}));
}

TEST_F(CoroutineExecutorTest, NestedRoutineRunsFromTheNextPassAndItsParentOnePassAfterItEnds) {
    executor.StartCoroutine(Outer());
    Passes(4);
    EXPECT_EQ(trace, (std::vector<std::string>{"outer:start@1", "inner:0@2", "inner:end@3", "outer:after@4"}));
    // The outer routine ended in the fourth pass and has not been swept yet, so it can still be
    // inspected.
    auto done = Only();
    ASSERT_NE(done, nullptr);
    EXPECT_EQ(done->state, State::Finish);
}

TEST_F(CoroutineExecutorTest, StoppedRoutineIsNotAdvancedAndReturnsToThePool) {
    int64_t id = executor.StartCoroutine(Script("s", {nullptr, nullptr}));
    Pass();
    auto routine = Only();
    executor.StopCoroutine(id + 100);  // never handed out
    EXPECT_EQ(routine->state, State::Play);
    // The state changes at once, but the routine stays in the list until the next pass removes it.
    executor.StopCoroutine(id);
    EXPECT_EQ(routine->state, State::Cancel);
    Pass();
    EXPECT_EQ(trace, std::vector<std::string>{"s:0@1"});
    EXPECT_TRUE(executor.AllCoroutine().empty());
    executor.StartCoroutine(Script("t", {}));
    EXPECT_EQ(Only(), routine) << "the pooled routine object is reused";
    // The held pointer now describes a different routine, and the new ID is what tells the two
    // apart. Code that keeps such a pointer must not assume it still means the routine it was
    // taken for.
    EXPECT_EQ(routine->ID, id + 1);
}

TEST_F(CoroutineExecutorTest, StopOverwritesFinishWithCancel) {
    int64_t id = executor.StartCoroutine(Script("f", {}));
    Pass();
    auto routine = Only();
    EXPECT_EQ(routine->state, State::Finish);
    // Stopping by ID changes even a finished routine that is still listed, unlike the routine's
    // own Cancel(), which leaves a final state alone.
    executor.StopCoroutine(id);
    EXPECT_EQ(routine->state, State::Cancel);
}

TEST_F(CoroutineExecutorTest, PauseHoldsTheRoutineAndItsRemainingDelay) {
    executor.StartCoroutine(Script("p", {Engine::Yield(0.1f)}));
    Pass();
    Passes(2);  // 0.06 s left
    auto routine = Only();
    routine->SetPause(true);
    EXPECT_TRUE(routine->Pause());
    Passes(10);
    EXPECT_EQ(trace.size(), 1u);
    routine->SetPause(false);
    Passes(2);
    EXPECT_EQ(trace.size(), 1u);
    Pass();
    // The delay of 0.1 needs five counted passes. Passes 2 and 3 take two of them, passes 4 to 13
    // are spent paused, and 14 to 16 take the remaining three.
    EXPECT_EQ(trace.back(), "p:end@16");
}

TEST_F(CoroutineExecutorTest, PauseCannotLeaveAFinalState) {
    struct Case {
        State final;
        const char* line;
    };
    for (const Case& c : {Case{State::Finish, "Courine is already finished."}, Case{State::Cancel, "Corutine is canceled."}}) {
        executor.StartCoroutine(Script("x", {nullptr}));
        auto routine = executor.AllCoroutine().back();
        // Cancelling takes effect without a pass. Finishing needs two: one for the single yield
        // and one for the end.
        if (c.final == State::Cancel) routine->Cancel();
        else Passes(2);
        ASSERT_EQ(routine->state, c.final);
        // Emptied here so that the message found below can come only from the SetPause call.
        log->Clear();
        routine->SetPause(true);
        EXPECT_EQ(routine->state, c.final);
        // The text is compared as a whole, so the strings in the table must match the logged
        // messages letter for letter.
        EXPECT_TRUE(log->ContainsExact(c.line)) << c.line;
        routine->Cancel();
        EXPECT_EQ(routine->state, c.final) << "Cancel() leaves a done routine alone";
        executor.StopAllCoroutine();
    }
}

TEST_F(CoroutineExecutorTest, OnlyFixedStepsAdvanceARoutine) {
    executor.StartCoroutine(Script("u", {nullptr}));
    auto routine = Only();
    EXPECT_TRUE(routine->Update());
    EXPECT_TRUE(routine->EndOfFrame());
    EXPECT_TRUE(trace.empty());
    // Called on the routine directly, without the executor, so this advances it while the pass
    // counter stays at 0.
    EXPECT_TRUE(routine->FixedUpdate());
    EXPECT_EQ(trace.size(), 1u);
}

TEST_F(CoroutineExecutorTest, OwnerDisabledHoldsTheRoutineAndOwnerDestroyedCancelsIt) {
    auto go = Engine::GameObject::Create("host");
    auto host = go->AddComponent<Host>();
    executor.StartCoroutine(Script("o", {nullptr}));
    auto routine = Only();
    routine->SetOwner(host);
    host->SetEnabled(false);
    Passes(3);
    EXPECT_TRUE(trace.empty());
    host->SetEnabled(true);
    go->SetActive(false);
    Passes(3);
    EXPECT_TRUE(trace.empty()) << "an inactive object holds it too";
    go->SetActive(true);
    Pass();
    // Three passes went by disabled and three inactive, so the first step falls in the seventh.
    // The held passes are not made up for.
    EXPECT_EQ(trace, std::vector<std::string>{"o:0@7"});

    // Disabled before it is destroyed, so that both conditions apply. The destroyed owner has to
    // win, or the routine would be held for ever instead of cancelled.
    host->SetEnabled(false);
    Engine::Object::DestroyImmediate(go);
    Pass();
    EXPECT_EQ(routine->state, State::Cancel);
    EXPECT_EQ(trace.size(), 1u);
    Pass();
    EXPECT_TRUE(executor.AllCoroutine().empty());
}

TEST_F(CoroutineExecutorTest, IdsAreConsecutiveAndNeverReused) {
    EXPECT_EQ(executor.StartCoroutine(Script("a", {nullptr})), 1);
    EXPECT_EQ(executor.StartCoroutine(Script("b", {nullptr})), 2);
    executor.StopAllCoroutine();
    // Outside a pass, StopAllCoroutine empties the list immediately, while StopCoroutine leaves
    // its routine there until the next pass.
    EXPECT_TRUE(executor.AllCoroutine().empty());
    EXPECT_EQ(executor.StartCoroutine(Script("c", {})), 3);
    Pass();
    EXPECT_EQ(trace, std::vector<std::string>{"c:end@1"});
}

TEST_F(CoroutineExecutorTest, FailureEscapesThePassAndLeavesTheRestForTheNext) {
    executor.StartCoroutine(Failing());
    executor.StartCoroutine(Script("after", {nullptr}));
    Pass();
    EXPECT_THROW(Pass(), std::runtime_error);
    // The failing routine comes first in the list, so its exception cuts the second pass short
    // before "after" gets its turn.
    EXPECT_EQ(trace, (std::vector<std::string>{"failing@1", "after:0@1"}));
    EXPECT_EQ(executor.AllCoroutine()[0]->state, State::Play);
    // Passes called during a pass do nothing, so this step also shows that the exception did not
    // leave the executor stuck in the broken pass.
    Pass();
    EXPECT_EQ(trace.back(), "after:end@3");
}

TEST_F(CoroutineExecutorTest, RoutineStartedDuringAPassWaitsForTheNext) {
    // A coroutine lambda reads its captures from the lambda object, not from the coroutine frame.
    // The lambda must therefore stay alive in a named variable for as long as the routine may run;
    // the same holds for the other coroutine lambdas below.
    auto starter = [this]() -> Engine::Routine {
        executor.StartCoroutine(Script("late", {}));
        co_return;
    };
    executor.StartCoroutine(starter());
    Pass();
    EXPECT_TRUE(trace.empty());
    Pass();
    EXPECT_EQ(trace, std::vector<std::string>{"late:end@2"});
}

TEST_F(CoroutineExecutorTest, RoutineThatStopsEverythingEndsThePassSafely) {
    executor.StartCoroutine(StopsEverything());
    executor.StartCoroutine(Script("next", {nullptr}));
    Pass();
    // "next" was in the list when the pass began, yet it is not stepped once the list has been
    // cleared from within.
    EXPECT_EQ(trace, std::vector<std::string>{"stopper@1"});
    EXPECT_TRUE(executor.AllCoroutine().empty());
    Passes(2);
    EXPECT_EQ(trace.size(), 1u);
}

TEST_F(CoroutineExecutorTest, RoutineThatTearsDownItsExecutorEndsThePassSafely) {
    auto destroyer = [this]() -> Engine::Routine {
        trace.push_back("destroyer");
        // Called while the executor is still inside FixedUpdate, so the pass has to return into an
        // executor that has already let go of its routines.
        executor.OnDestroy();
        co_yield nullptr;
        trace.push_back("destroyer resumed");
    };
    executor.StartCoroutine(destroyer());
    executor.StartCoroutine(Script("next", {nullptr}));
    Pass();
    EXPECT_EQ(trace, std::vector<std::string>{"destroyer"});
    EXPECT_TRUE(executor.AllCoroutine().empty());
    Passes(2);
    EXPECT_EQ(trace.size(), 1u);
}

TEST_F(CoroutineExecutorTest, RoutineRestartedFromItsOwnStepRunsFreshInTheNextPass) {
    auto restarter = [this]() -> Engine::Routine {
        trace.push_back("restarter");
        executor.StopAllCoroutine();
        executor.StartCoroutine(Script("fresh", {}));  // reuses this very routine object
        co_yield nullptr;
        trace.push_back("restarter resumed");
    };
    executor.StartCoroutine(restarter());
    auto object = Only();
    Pass();
    // The object went back to the pool and out again while its old step was still running. Pointer
    // equality thus cannot show that a routine is the same one, and the pass must not apply the
    // old step's outcome to it.
    EXPECT_EQ(Only(), object);
    EXPECT_EQ(object->state, State::Play);
    Pass();
    EXPECT_EQ(trace, (std::vector<std::string>{"restarter", "fresh:end@2"}));
}

TEST_F(CoroutineExecutorTest, WhatTheRestartingStepYieldsNeverReachesTheFreshRoutine) {
    // The step that restarted the routine object still finishes its own enumerator:
    // its end, delay or nested routine belongs to the stopped routine, not the new one.
    struct Case {
        const char* what;
        bool ends;
        Engine::Yield last;
    };
    // What a leak would look like: an end would finish "fresh" before it ran, the delay of 1 would
    // hold it for 50 passes, and the nested routine would add "nested:end" to the trace.
    const Case cases[] = {
        {"ends in that step", true, nullptr},
        {"yields a delay", false, 1.0f},
        {"yields a nested routine", false, Script("nested", {})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        executor.StopAllCoroutine();
        trace.clear();
        pass = 0;
        auto restarter = [this](bool ends, Engine::Yield last) -> Engine::Routine {
            executor.StopAllCoroutine();
            executor.StartCoroutine(Script("fresh", {}));  // reuses this very routine object
            if (ends) co_return;
            co_yield last;
            trace.push_back("restarter resumed");
        };
        executor.StartCoroutine(restarter(c.ends, c.last));
        // Two passes are enough for the expected trace; the others give a leaked element or a
        // resumed restarter time to show.
        Passes(4);
        EXPECT_EQ(trace, std::vector<std::string>{"fresh:end@2"});
    }
}

// The same passes, once with the routines handed out through AllCoroutine after the
// first pass (the pass then steps them through their state) and once left alone.
TEST_F(CoroutineExecutorTest, StopFromInsideAPassTakesEffectAtTheStoppedRoutinesNextStep) {
    struct Case {
        const char* what;
        int stopper, stopped;  // 0, 1, 2: a, b, c
        std::vector<std::string> trace;
        State stoppedState;
    };
    // Each routine has two steps and an end, so one left alone fills passes 1 to 3. A stopped
    // routine keeps the entries it had already made: none for b in the first case, one in the
    // other two.
    const std::vector<Case> cases{
        {"a stops b, not yet stepped", 0, 1, {"a:0@1", "c:0@1", "a:1@2", "c:1@2", "a:end@3", "c:end@3"}, State::Cancel},
        {"c stops a, already stepped", 2, 0, {"a:0@1", "b:0@1", "c:0@1", "b:1@2", "c:1@2", "b:end@3", "c:end@3"},
         State::Cancel},
        {"b stops itself", 1, 1, {"a:0@1", "b:0@1", "c:0@1", "a:1@2", "c:1@2", "a:end@3", "c:end@3"}, State::Cancel},
    };
    for (const Case& c : cases) {
        for (bool handOut : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (handOut ? ", handed out" : ""));
            executor.StopAllCoroutine();
            trace.clear();
            pass = 0;
            const char* names[] = {"a", "b", "c"};
            std::vector<int64_t> ids(3);
            for (int r = 0; r < 3; ++r) {
                // The IDs are captured by reference because the later ones do not exist yet when
                // the first routine starts. The action runs inside a pass, when all three are
                // filled in.
                auto stop = [this, &ids, &c] { executor.StopCoroutine(ids[c.stopped]); };
                ids[r] = executor.StartCoroutine(Acting(names[r], 2, r == c.stopper ? 0 : -1, stop));
            }
            Pass();
            if (handOut) {
                auto all = executor.AllCoroutine();
                ASSERT_EQ(all.size(), 3u) << "a stopped routine stays until the next pass";
                EXPECT_EQ(all[c.stopped]->state, c.stoppedState);
            }
            // Passes 2 and 3 bring the remaining routines to their end, and the fourth sweeps them
            // out.
            Passes(3);
            EXPECT_EQ(trace, c.trace);
            EXPECT_EQ(executor.AllCoroutine().size(), 0u);
        }
    }
}

TEST_F(CoroutineExecutorTest, StopOfItselfInAStepThatEndsItLeavesItFinished) {
    int64_t id = 0;
    auto selfStopper = [this, &id]() -> Engine::Routine {
        // The ID is read through the reference when the pass runs, by which time StartCoroutine
        // has returned it.
        executor.StopCoroutine(id);
        co_return;
    };
    id = executor.StartCoroutine(selfStopper());
    Pass();
    auto routine = Only();
    ASSERT_NE(routine, nullptr);
    // The step ends the routine after the stop, so Finish replaces Cancel. A routine that stops
    // itself and then yields stays cancelled, as in the "b stops itself" case above.
    EXPECT_EQ(routine->state, State::Finish);
}

// Pausing through a handed-out pointer from inside a step must hold a routine that the
// pass has not reached yet, also one it would have stepped without reading its state.
TEST_F(CoroutineExecutorTest, RoutinesHandedOutDuringAPassAreSteppedThroughTheirState) {
    executor.StartCoroutine(Acting("a", 2, 0, [this] {
        auto all = executor.AllCoroutine();
        all[0]->SetPause(true);
        // b is second in the list and has not been stepped in this pass, so the pause must already
        // count for its very first step.
        all[1]->SetPause(true);
    }));
    executor.StartCoroutine(Script("b", {nullptr}));
    Passes(3);
    EXPECT_EQ(trace, std::vector<std::string>{"a:0@1"});
    for (auto& routine : executor.AllCoroutine()) routine->SetPause(false);
    Passes(2);
    EXPECT_EQ(trace, (std::vector<std::string>{"a:0@1", "a:1@4", "b:0@4", "a:end@5", "b:end@5"}));
}

TEST_F(CoroutineExecutorTest, SweepReturnsRoutinesToThePoolFromTheLastIndexDown) {
    executor.StartCoroutine(Script("a", {}));
    executor.StartCoroutine(Script("b", {}));
    const auto first = executor.AllCoroutine();
    Passes(2);
    executor.StartCoroutine(Script("c", {}));
    executor.StartCoroutine(Script("d", {}));
    const auto second = executor.AllCoroutine();
    ASSERT_EQ(second.size(), 2u);
    // The sweep puts b back first and a second, and the pool hands out the object returned first.
    // So "c" gets b's object and "d" gets a's.
    EXPECT_EQ(second[0], first[1]);
    EXPECT_EQ(second[1], first[0]);
}

TEST_F(CoroutineExecutorTest, RoutinesStartedAfterAStopOfAllInAStepWaitForTheNextPass) {
    executor.StartCoroutine(Acting("stopper", 1, 0, [this] {
        executor.StopAllCoroutine();
        // The new routines fill list places 0 to 2. A pass that carried on through the old places
        // 1 to 3 would step n1 and n2 right away.
        for (const char* name : {"n0", "n1", "n2"}) executor.StartCoroutine(Script(name, {nullptr}));
    }));
    for (const char* name : {"x", "y", "z"}) executor.StartCoroutine(Script(name, {nullptr}));
    Pass();
    EXPECT_EQ(trace, std::vector<std::string>{"stopper:0@1"});
    Pass();
    EXPECT_EQ(trace, (std::vector<std::string>{"stopper:0@1", "n0:0@2", "n1:0@2", "n2:0@2"}));
}

// An enumerator that counts its steps and, in its first, runs the given action.
class Counting final : public Engine::IEnumerator {
public:
    explicit Counting(std::function<void()> first = {}) : m_First(std::move(first)) {}
    bool MoveNext() override {
        // The counter goes up before the action runs, so stepping this enumerator again from
        // inside the action would not start the action a second time. It returns true every time
        // and hence never ends.
        if (steps++ == 0 && m_First) m_First();
        return true;
    }
    const Engine::Yield& Current() const override { return m_None; }
    int steps = 0;

private:
    std::function<void()> m_First;
    Engine::Yield m_None;
};

TEST_F(CoroutineExecutorTest, PassCalledFromARoutinesStepDoesNothing) {
    auto nesting = std::make_shared<Counting>([this] { executor.FixedUpdate(); });
    auto other = std::make_shared<Counting>();
    executor.StartCoroutine(other);
    executor.StartCoroutine(nesting);
    Passes(2);
    EXPECT_EQ(nesting->steps, 2);
    // "other" is stepped before the nesting one in each pass. If the inner call ran a real pass,
    // "other" would get an extra step and reach 3.
    EXPECT_EQ(other->steps, 2);
}

// Yields one element, then ends; Forget() lets go of the element.
class YieldsOnce final : public Engine::IEnumerator {
public:
    bool MoveNext() override { return m_Steps++ == 0; }
    const Engine::Yield& Current() const override { return m_Current; }
    void Set(Engine::Yield element) { m_Current = std::move(element); }
    // Replacing the element with an empty one drops the reference this enumerator holds to it.
    void Forget() { m_Current = Engine::Yield(); }

private:
    int m_Steps = 0;
    Engine::Yield m_Current;
};

// Ends at its first step (after `atEnd`) and runs `whenDestroyed` when destroyed.
class EndsThenActsWhenDestroyed final : public Engine::IEnumerator {
public:
    EndsThenActsWhenDestroyed(std::function<void()> atEnd, std::function<void()> whenDestroyed)
        : m_AtEnd(std::move(atEnd)), m_WhenDestroyed(std::move(whenDestroyed)) {}
    // The action is called unconditionally, so it must not be empty: an empty std::function
    // throws, and an exception leaving a destructor ends the program.
    ~EndsThenActsWhenDestroyed() override { m_WhenDestroyed(); }
    bool MoveNext() override {
        m_AtEnd();
        return false;
    }
    const Engine::Yield& Current() const override { return m_None; }

private:
    std::function<void()> m_AtEnd, m_WhenDestroyed;
    Engine::Yield m_None;
};

// The routine's stack holds the only reference to the nested enumerator, so popping it
// runs its destructor, which stops every routine.
TEST_F(CoroutineExecutorTest, NestedEnumeratorWhoseEndStopsEverythingEndsThePassSafely) {
    auto outer = std::make_shared<YieldsOnce>();
    // The nested enumerator gets a plain pointer to outer, since a shared one would make the two
    // own each other; the local variable keeps outer alive. The first action makes outer forget
    // the element, so that removing it from the routine's stack destroys it in the middle of the
    // pass.
    outer->Set(std::shared_ptr<Engine::IEnumerator>(std::make_shared<EndsThenActsWhenDestroyed>(
        [o = outer.get()] { o->Forget(); }, [this] { executor.StopAllCoroutine(); })));
    executor.StartCoroutine(outer);
    executor.StartCoroutine(Script("next", {nullptr, nullptr}));
    Passes(2);  // the nested one ends in the second pass
    // "next" has a second yield, so a pass that went on after the stop would have added
    // "next:1@2".
    EXPECT_EQ(trace, (std::vector<std::string>{"next:0@1"}));
    EXPECT_TRUE(executor.AllCoroutine().empty());
    Passes(2);
    EXPECT_EQ(trace.size(), 1u);
}

TEST_F(CoroutineExecutorTest, CurrentIsTheInnermostEnumerator) {
    executor.StartCoroutine(Outer());
    auto routine = Only();
    auto outer = routine->Current().As<std::shared_ptr<Engine::IEnumerator>>();
    Pass();
    auto inner = routine->Current().As<std::shared_ptr<Engine::IEnumerator>>();
    // The inner enumerator becomes current in the pass that yields it, although its first step
    // comes one pass later.
    EXPECT_NE(inner, outer);
    Passes(3);
    EXPECT_TRUE(routine->Current().IsNull());
}

}  // namespace
