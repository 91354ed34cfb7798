/*
 * Checks how the task pool shares its slots, records outcomes and behaves when its host or the
 * pool itself goes away. The tasks are gated: each one yields every frame until the test sets
 * released, so a test decides in which frame a task ends. The fixture supplies a bare script
 * component as the host for the pool, and player->Step advances the frames in which tasks finish
 * and waiting ones take their place.
 */
#include "framework/common/AsyncTaskPool.h"

#include "engine/runtime/Routine.h"
#include "engine/scene/GameObject.h"
#include "support/PlayerFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace QXGame;

namespace {

// A task that runs until the test releases it, then reports its outcome (or nothing).
class GatedTask : public AsyncTask {
public:
    enum class Report { Success, Failure, Nothing, FailureThenSuccess };
    explicit GatedTask(Report r = Report::Success) : report(r) {}
    // The started flag is set here and not in the routine, so it shows that the pool called
    // Execute even before the routine has advanced.
    std::shared_ptr<Engine::IEnumerator> Execute(std::function<void(bool)> callback) override {
        started = true;
        return std::make_shared<Engine::Routine>(Work(std::move(callback)));
    }
    // With released set beforehand the loop is skipped, and the task reports and ends the first
    // time its routine runs.
    Engine::Routine Work(std::function<void(bool)> callback) {
        while (!released) co_yield nullptr;
        switch (report) {
            case Report::Success: callback(true); break;
            case Report::Failure: callback(false); break;
            case Report::Nothing: break;
            case Report::FailureThenSuccess: callback(false); callback(true); break;
        }
        ended = true;
    }
    Report report;
    bool started = false;
    bool released = false;
    bool ended = false;
};

class AsyncTaskPoolTest : public QXTest::PlayerFixture {
protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        host = Engine::GameObject::Create("host")->AddComponent<Engine::ScriptComponent>();
    }
    static int Started(const std::vector<std::shared_ptr<GatedTask>>& ts) {
        int n = 0;
        for (auto& t : ts) n += t->started;
        return n;
    }
    static std::vector<std::shared_ptr<AsyncTask>> AsTasks(const std::vector<std::shared_ptr<GatedTask>>& ts) {
        // The range constructor converts the pointers but both vectors share the same tasks, so a
        // test can still steer and inspect what the pool runs.
        return {ts.begin(), ts.end()};
    }
    Engine::Ref<Engine::ScriptComponent> host;
};

TEST_F(AsyncTaskPoolTest, RunsAtMostMaxNumInFirstInFirstOutOrder) {
    std::vector<std::shared_ptr<GatedTask>> ts;
    for (int i = 0; i < 5; ++i) ts.push_back(std::make_shared<GatedTask>());
    AsyncTaskPool pool(host, 2, AsTasks(ts));
    EXPECT_FALSE(pool.IsClear());
    pool.StartAllTasks();
    EXPECT_TRUE(ts[0]->started && ts[1]->started);
    EXPECT_EQ(Started(ts), 2);
    for (int i = 0; i < 5; ++i) {
        ts[i]->released = true;
        player->Step();
        EXPECT_TRUE(ts[i]->ended);
        // Two tasks start at once and each one that ends lets in the next within the same step:
        // after task 0 three have started, after task 2 all five, and from then on min keeps the
        // count at 5.
        EXPECT_EQ(Started(ts), std::min(5, i + 3)) << "after task " << i;
        // The pool is clear only after the last task, not when the waiting list runs empty, which
        // is already the case after task 2.
        EXPECT_EQ(pool.IsClear(), i == 4) << "after task " << i;
    }
    EXPECT_FALSE(pool.HasFailedTasks());
}

TEST_F(AsyncTaskPoolTest, TheLastReportCountsAndNoReportIsAFailure) {
    using R = GatedTask::Report;
    struct Case {
        R report;
        bool failed;
    };
    // The fourth case reports false and then true and must count as a success, so a later report
    // replaces an earlier one. The third ends without calling back and must still leave the pool
    // clear, but failed.
    for (Case c : {Case{R::Success, false}, Case{R::Failure, true}, Case{R::Nothing, true}, Case{R::FailureThenSuccess, false}}) {
        auto t = std::make_shared<GatedTask>(c.report);
        t->released = true;
        AsyncTaskPool pool(host, 1);
        pool.AddTask(t);
        player->Step();
        EXPECT_TRUE(pool.IsClear());
        EXPECT_EQ(pool.HasFailedTasks(), c.failed) << static_cast<int>(c.report);
    }
}

TEST_F(AsyncTaskPoolTest, AddTaskStartsOnlyWhenASlotIsFree) {
    auto a = std::make_shared<GatedTask>(), b = std::make_shared<GatedTask>();
    AsyncTaskPool pool(host, 1);
    pool.AddTask(a);
    pool.AddTask(b);
    EXPECT_TRUE(a->started);
    EXPECT_FALSE(b->started);
    // Freeing the single slot is enough: b starts within the next step without another call to the
    // pool.
    a->released = true;
    player->Step();
    EXPECT_TRUE(b->started);
}

// With no slots, neither StartAllTasks nor AddTask may start a task, and the waiting ones keep the
// pool from being clear.
TEST_F(AsyncTaskPoolTest, ZeroSlotsNeverStartAnything) {
    auto t = std::make_shared<GatedTask>();
    AsyncTaskPool pool(host, 0, {t});
    pool.StartAllTasks();
    pool.AddTask(std::make_shared<GatedTask>());
    player->StepFrames(3);
    EXPECT_FALSE(t->started);
    EXPECT_FALSE(pool.IsClear());
}

TEST_F(AsyncTaskPoolTest, ADestroyedHostLeavesThePoolNeverClear) {
    auto t = std::make_shared<GatedTask>();
    AsyncTaskPool pool(host, 2, {t});
    pool.StartAllTasks();
    Engine::Object::DestroyImmediate(host);
    // The gate is open, yet with the host gone the task's end must not be counted, and a task
    // added later does not change that.
    t->released = true;
    player->StepFrames(3);
    EXPECT_FALSE(pool.IsClear());
    pool.AddTask(std::make_shared<GatedTask>());
    EXPECT_FALSE(pool.IsClear());
}

TEST_F(AsyncTaskPoolTest, DestroyingThePoolStopsItsRoutines) {
    auto t = std::make_shared<GatedTask>();
    {
        AsyncTaskPool pool(host, 1, {t});
        pool.StartAllTasks();
    }
    t->released = true;
    player->StepFrames(2);  // would touch the dead pool if still running
    EXPECT_FALSE(t->ended);
}

}  // namespace
