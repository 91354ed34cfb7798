/*
 * Checks when delayed actions run, in which order, with which arguments, and what happens when one
 * throws. Actions are queued either straight from the test, between frames, or through a FrameHook
 * whose Update runs inside a frame. The exact timing test needs the second way, because it
 * compares the frame in which an action was queued with the frame in which it ran. The fixture
 * creates a manager first, which GetOrCreate is later expected to find.
 */
#include "framework/common/DelayActionManager.h"

#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "support/PlayerFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

using namespace QXGame;
using Engine::Time;

namespace {

// Runs a hook in its Update, so work is queued from ordinary frame code.
class FrameHook : public Engine::ScriptComponent {
    QX_OBJECT("DelayTestFrameHook")
public:
    std::function<void()> onUpdate;

protected:
    void Update() override {
        // The hook is emptied before it is called, so it runs in one frame only and could set a
        // new hook from inside its own call.
        if (onUpdate) std::exchange(onUpdate, nullptr)();
    }
};

class DelayActionManagerTest : public QXTest::PlayerFixture {
protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        manager = Engine::GameObject::Create("dm")->AddComponent<DelayActionManager>().Get();
        hook = Engine::GameObject::Create("hook")->AddComponent<FrameHook>().Get();
    }
    DelayActionManager* manager = nullptr;
    FrameHook* hook = nullptr;
};

// A chain of n actions, each adding the next from inside its own call.
void AddChain(DelayActionManager* m, int n, std::vector<int>& frames) {
    if (n == 0) return;
    // The vector is captured by reference through the whole chain, so it must outlive the last
    // link.
    m->AddDelayAction([m, n, &frames] {
        frames.push_back(Time::FrameCount());
        AddChain(m, n - 1, frames);
    });
}

TEST_F(DelayActionManagerTest, ActionsRunInTheSecondPassAndChainedOnesInTheNext) {
    struct Case {
        int warmupFrames;  // moves the list roles to both phases
        int chain;
    };
    for (Case c : {Case{0, 1}, Case{1, 1}, Case{0, 3}, Case{3, 2}}) {
        player->StepFrames(c.warmupFrames);
        std::vector<int> frames;
        int added = -1;
        // Captures locals of this loop pass by reference; the frames stepped below run the hook
        // and the whole chain before those locals go away.
        hook->onUpdate = [&] {
            added = Time::FrameCount();
            AddChain(manager, c.chain, frames);
        };
        // One frame queues the chain and each link takes one more; the two spare frames would
        // expose an action that ran twice, since the size check wants exactly c.chain entries.
        player->StepFrames(c.chain + 3);
        ASSERT_EQ(frames.size(), static_cast<size_t>(c.chain)) << "warmup " << c.warmupFrames;
        // A chain of 3 queued in frame 10 has to run in frames 11, 12 and 13, whatever the warmup:
        // a link added while the actions run waits for the next frame.
        for (int i = 0; i < c.chain; ++i) EXPECT_EQ(frames[i], added + 1 + i) << "warmup " << c.warmupFrames << " link " << i;
    }
}

TEST_F(DelayActionManagerTest, ActionsPassArgumentsAndRunInInsertionOrder) {
    std::vector<std::string> calls;
    // The braced list holds the call's arguments, here 7 and "x", which the action joins to "7x".
    manager->AddDelayAction([&](int a, std::string b) { calls.push_back(std::to_string(a) + b); }, {7, std::string("x")});
    manager->AddDelayAction([&] { calls.push_back("second"); });
    player->StepFrames(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"7x", "second"}));
    player->StepFrames(2);
    EXPECT_EQ(calls.size(), 2u);  // each runs once
}

TEST_F(DelayActionManagerTest, AFailingActionIsLoggedAndTheOthersStillRun) {
    int ran = 0;
    // Three actions fail in different ways: one throws, one gets a string for an int, and one gets
    // a single argument for two parameters. The counter comes last, so it reaches 1 only if none
    // of them stops the pass.
    manager->AddDelayAction(DynamicDelegate("Explode", [] { throw std::runtime_error("boom"); }));
    manager->AddDelayAction(DynamicDelegate("TakesInt", [](int) {}), {std::string("not an int")});
    manager->AddDelayAction(DynamicDelegate("TakesTwo", [](int, int) {}), {1});
    manager->AddDelayAction([&] { ++ran; });
    player->StepFrames(2);
    EXPECT_EQ(ran, 1);
    // The delegate's name closes the message, which tells the log's reader which action failed.
    EXPECT_TRUE(log->ContainsExact("Exception thrown in DynamicInvoke: boom Explode"));
    EXPECT_TRUE(log->Contains("TakesInt"));
    EXPECT_TRUE(log->ContainsExact("Exception thrown in DynamicInvoke: Parameter count mismatch. TakesTwo"));
}

TEST_F(DelayActionManagerTest, GetOrCreateUsesTheRegisteredManagerOrMakesAPersistentOne) {
    EXPECT_EQ(&DelayActionManager::GetOrCreate(), manager);
    manager->Destroy();
    EXPECT_FALSE(DelayActionManager::Exist());
    // With no manager registered a new one is made, and it has to survive scene loads; the next
    // call must return that same one, and it must run actions like one placed by hand.
    DelayActionManager& made = DelayActionManager::GetOrCreate();
    EXPECT_NE(&made, manager);
    EXPECT_TRUE(made.GetGameObject().IsDontDestroyOnLoad());
    EXPECT_EQ(&DelayActionManager::GetOrCreate(), &made);
    int ran = 0;
    made.AddDelayAction([&] { ++ran; });
    player->StepFrames(2);
    EXPECT_EQ(ran, 1);
}

}  // namespace
