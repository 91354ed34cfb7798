#include "engine/platform/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "framework/debug/DebugManager.h"
#include "framework/launcher/GameLauncher.h"
#include "support/PlayerFixture.h"

#include <gtest/gtest.h>

namespace {

using QXGame::DebugManager;
using QXGame::GameLauncher;

class DebugManagerTest : public QXTest::PlayerFixture {};

TEST_F(DebugManagerTest, CreatesTheLauncherWithItsConfigurationAndTheTools) {
    package.Write("Resources/DebugGlobalConfig.json", R"({"type": "GlobalConfig", "fields": {"FPS": 45, "DebugPackage": true}})");
    package.Write("Resources/LauncherPrefab.json", R"({"name": "Launcher", "components": [{"type": "Transform"}, {"type": "GameLauncher"}]})");
    package.Write("Resources/FpsMeter.json", R"({"name": "FpsMeter", "active": false, "components": [{"type": "Transform"}]})");
    package.Write("Scenes/Debug.json", R"({"name": "Debug", "objects": [{"name": "DebugManager", "components": [
        {"type": "Transform"},
        {"type": "DebugManager", "fields": {
            "globalConfig": {"asset": "DebugGlobalConfig", "type": "GlobalConfig"},
            "gameLauncherPrefab": {"asset": "LauncherPrefab", "type": "GameObject"},
            "debugPrefabList": [{"asset": "FpsMeter", "type": "GameObject"}]}}]}]})");
    RestartPlayer();
    DebugManager::Debugging = false;
    ASSERT_TRUE(Engine::SceneManager::LoadScene("Debug"));

    EXPECT_TRUE(DebugManager::Debugging);
    ASSERT_TRUE(DebugManager::Exist());
    EXPECT_TRUE(DebugManager::Instance()->GetGameObject().IsDontDestroyOnLoad());
    ASSERT_TRUE(GameLauncher::Exist());
    EXPECT_EQ(GameLauncher::Instance()->GetGameObject().GetName(), "GameLauncher");
    ASSERT_NE(GameLauncher::Env(), nullptr);
    EXPECT_TRUE(GameLauncher::Env()->DebugPackage);
    // The launcher is created before it is handed its configuration: the frame rate
    // follows the configuration when it arrives.
    EXPECT_EQ(Engine::Application::TargetFrameRate(), 45);

    auto& managerTransform = DebugManager::Instance()->GetTransform();
    EXPECT_EQ(managerTransform.Children().size(), 0u);  // tools come at the first activation
    player->Step();
    ASSERT_EQ(managerTransform.Children().size(), 1u);
    EXPECT_TRUE(managerTransform.Children()[0]->GetGameObject().ActiveSelf());
    EXPECT_FALSE(log->Contains("GameLauncher has no GlobalConfig"));
    DebugManager::Debugging = false;
}

}  // namespace
