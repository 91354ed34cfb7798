/*
 * Checks the shared coroutine host, the coroutine manager singleton and the wrapper that remembers
 * what a coroutine last yielded. The runner tests compare instances before and after a scene load
 * and a destruction. The wrapper test steps the player with chosen time deltas, so the element
 * current at each check follows from the sequence in Steps.
 */
#include "framework/common/CoroutineManager.h"
#include "framework/common/CoroutineRunner.h"
#include "framework/common/CoroutineWithData.h"

#include "engine/runtime/Routine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "support/PlayerFixture.h"

#include <gtest/gtest.h>

using namespace QXGame;

namespace {

using CoroutineRunnerTest = QXTest::PlayerFixture;

TEST_F(CoroutineRunnerTest, OneRunnerKeptAcrossLoadsAndMadeAgainAfterDestruction) {
    auto first = CoroutineRunner::Instance();
    ASSERT_TRUE(first);
    EXPECT_TRUE(CoroutineRunner::Instance() == first);
    EXPECT_EQ(first->GetGameObject().GetName(), "_CoroutineRunner");
    EXPECT_TRUE(first->GetGameObject().IsDontDestroyOnLoad());

    // An empty scene is enough here: the load itself is what the runner has to survive, as the
    // same instance.
    Engine::SceneManager::RegisterSceneSource("Other", [] { return nlohmann::json::object(); });
    ASSERT_TRUE(Engine::SceneManager::LoadScene("Other"));
    player->Step();
    EXPECT_TRUE(CoroutineRunner::Instance() == first);
    Engine::SceneManager::UnregisterSceneSource("Other");

    Engine::Object::DestroyImmediate(Engine::Ref<Engine::GameObject>(&first->GetGameObject()));
    auto second = CoroutineRunner::Instance();
    ASSERT_TRUE(second);
    EXPECT_FALSE(second == first);
    EXPECT_EQ(second->GetGameObject().GetName(), "_CoroutineRunner");
}

TEST_F(CoroutineRunnerTest, CoroutineManagerIsASingletonHost) {
    // Unlike the runner, the manager is not created on demand; Instance stays null until a
    // component has been added.
    EXPECT_EQ(CoroutineManager::Instance(), nullptr);
    auto go = Engine::GameObject::Create("cm");
    auto cm = go->AddComponent<CoroutineManager>();
    EXPECT_EQ(CoroutineManager::Instance(), cm.Get());
}

// The finished flag is held by reference across suspensions, so the caller's variable has to
// outlive the routine.
Engine::Routine Steps(bool& finished) {
    co_yield nullptr;
    co_yield 5;
    co_yield Engine::WaitForSeconds(0.5f);
    co_yield true;
    co_yield false;
    co_yield true;
    finished = true;
}

TEST_F(CoroutineRunnerTest, CoroutineWithDataKeepsTheLastElementAndWaitsOnIt) {
    auto host = CoroutineRunner::Instance();
    bool finished = false;
    CoroutineWithData cd(*host, Steps(finished));
    // The first step runs at start: null, so no success yet.
    EXPECT_TRUE(cd.Result().IsNull());
    EXPECT_FALSE(cd.IsSuccess());
    player->Step(0.1);
    ASSERT_TRUE(cd.Result().Is<int>());
    EXPECT_FALSE(cd.IsSuccess());
    player->Step(0.1);
    EXPECT_TRUE(cd.Result().Is<Engine::WaitForSeconds>());
    // The engine waits on the yielded element as if the target ran directly.
    player->Step(0.1);
    player->Step(0.1);
    EXPECT_TRUE(cd.Result().Is<Engine::WaitForSeconds>());
    // The wait of 0.5 s began with the step that yielded it; the steps of 0.1, 0.1 and 0.3 since
    // then add up to exactly 0.5, so the routine moves on to true.
    player->Step(0.3);
    EXPECT_TRUE(cd.IsSuccess());
    player->Step(0.1);
    // IsSuccess follows the latest element, so the yielded false takes back the earlier success.
    EXPECT_FALSE(cd.IsSuccess());
    player->Step(0.1);
    EXPECT_TRUE(cd.IsSuccess());
    // The final true has been yielded, but the routine is still suspended there; it takes one more
    // step to set finished and end.
    EXPECT_FALSE(cd.Coroutine()->IsDone());
    player->Step(0.1);
    EXPECT_TRUE(finished);
    EXPECT_TRUE(cd.Coroutine()->IsDone());
    EXPECT_TRUE(cd.IsSuccess());  // the last element stays
}

}  // namespace
