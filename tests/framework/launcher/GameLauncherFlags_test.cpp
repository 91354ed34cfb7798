/*
 * Boots the launcher from a small package written for the test and checks what it sets up and how
 * it answers quit requests, reload requests and different devices. The package goes to disk first,
 * then the player restarts, then device or platform facts are changed, and only then is the boot
 * scene loaded, because booting reads them. Quit and reload calls merely raise flags on the
 * launcher; a player step acts on them, so tests compare the state around a step. A reload
 * replaces the launcher singleton, so old objects are watched through Ref.
 */
#include "engine/core/Random.h"
#include "engine/platform/Application.h"
#include "engine/sdk/AnalyticsSdk.h"
#include "engine/platform/SettingsStore.h"
#include "framework/common/FrameworkUtils.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "framework/launcher/GameLauncher.h"
#include "framework/ui/UIRootController.h"
#include "framework/launcher/BootPackage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

using QXGame::GameLauncher;

namespace {

class GameLauncherFlagsTest : public QXTest::PlayerFixture {
protected:
    // The package has to be written before the restart and the scene load that read it. Entries of
    // `extraRoots` become further root objects of the boot scene; the reload test uses one to get
    // an object named Level.
    void Boot(const nlohmann::json& extraRoots = nlohmann::json::array()) {
        QXTest::WriteBootPackage(package, {{"FPS", 30}}, extraRoots);
        RestartPlayer();
        ASSERT_TRUE(player->LoadBootScene());
        ASSERT_TRUE(GameLauncher::Exist());
    }
};

TEST_F(GameLauncherFlagsTest, CreationPreparesTheEngine) {
    Boot();
    GameLauncher* launcher = GameLauncher::Instance();
    ASSERT_NE(GameLauncher::Env(), nullptr);
    EXPECT_EQ(Engine::Application::TargetFrameRate(), 30);
    EXPECT_TRUE(Engine::Application::RunInBackground());
    EXPECT_TRUE(launcher->GetGameObject().IsDontDestroyOnLoad());
    EXPECT_TRUE(QXGame::UIRootController::Exist());
    // The resource manager's set-up makes the patch folder.
    EXPECT_TRUE(std::filesystem::is_directory(data.Path() / "persistent" / "DynamicContent"));
}

TEST_F(GameLauncherFlagsTest, QuitWinsOverReloadInTheSameFrame) {
    Boot();
    GameLauncher* launcher = GameLauncher::Instance();
    // A Ref turns false once its object is destroyed, so it can tell a surviving launcher from one
    // that was torn down; a raw pointer could not.
    Engine::Ref<GameLauncher> first(launcher);
    // The reload is requested first, so the quit cannot win merely by having been asked for
    // earlier.
    launcher->ReloadGameLua();
    launcher->QuitGameLua();
    player->Step();
    EXPECT_TRUE(Engine::Application::IsQuitRequested());
    EXPECT_TRUE(first);  // not torn down
    // The step uses up the quit flag but must not touch the other one.
    EXPECT_FALSE(first->quitGameFlag);
    EXPECT_TRUE(first->reloadGameFlag);  // left for a later frame
}

TEST_F(GameLauncherFlagsTest, QuitHappensOnTheNextFrameOnly) {
    Boot();
    GameLauncher::Instance()->QuitGameLua();
    // The call alone requests nothing from the application; the step below turns the flag into a
    // quit request.
    EXPECT_FALSE(Engine::Application::IsQuitRequested());
    player->Step();
    EXPECT_TRUE(Engine::Application::IsQuitRequested());
}

TEST_F(GameLauncherFlagsTest, ReloadTearsEverythingDownAndBootsAgain) {
    Boot({{{"name", "Level"}, {"components", {{{"type", "Transform"}}}}}});
    Engine::Ref<GameLauncher> first(GameLauncher::Instance());
    auto level = Engine::GameObject::Find("Level");
    ASSERT_TRUE(level);
    auto kept = Engine::GameObject::Create("Kept");
    // An object marked this way survives an ordinary scene load, so its loss below proves that the
    // reload destroys more than the scene.
    Engine::Object::DontDestroyOnLoad(kept);
    auto uiRoot = Engine::Ref<QXGame::UIRootController>(QXGame::UIRootController::Instance());

    first->SetReloadGameFlag();
    player->Step();

    EXPECT_FALSE(first);
    // Level exists again by now under the same name, yet this Ref stays empty: it follows the
    // object, not the name.
    EXPECT_FALSE(level);
    EXPECT_FALSE(kept);
    EXPECT_FALSE(uiRoot);
    ASSERT_TRUE(GameLauncher::Exist());
    EXPECT_NE(GameLauncher::Instance(), nullptr);
    // The fresh launcher must start with the flag down, or the next step would reload once more.
    EXPECT_FALSE(GameLauncher::Instance()->reloadGameFlag);
    EXPECT_EQ(Engine::SceneManager::GetActiveScene()->GetBuildIndex(), 0);
    EXPECT_TRUE(Engine::GameObject::Find("Level"));  // the scene's own objects again
    EXPECT_TRUE(QXGame::UIRootController::Exist());
    EXPECT_FALSE(Engine::Application::IsQuitRequested());
}

TEST_F(GameLauncherFlagsTest, TheStartUpsSecondHalfStartsTheAnalyticsAndSeedsTheRandomSourceFromTheClock) {
    QXTest::WriteBootPackage(package, {{"FPS", 30},
                                       {"ReYunConfigList", {{{"ChannelID", "Common"}, {"ReYunAppKey", "boot-analytics-key"}, {"ReYunLog", false}}}}});
    RestartPlayer();
    Engine::AnalyticsSdk::InternalReset();
    Engine::Application::InternalState().platform = Engine::RuntimePlatform::Android;  // a first run: the agreement waits
    ASSERT_TRUE(player->LoadBootScene());
    player->Step();
    // Nothing may have reached the SDK yet; otherwise the calls counted below could come from the
    // boot rather than from BeforeStartGame.
    ASSERT_TRUE(Engine::AnalyticsSdk::PreInitCalls().empty());

    Engine::Random::InitState(12345);  // a state the start-up must replace
    // The exact second or tick used as seed is unknown, so two readings bracket the call and each
    // value between them is tried. With readings 100 and 101, the loop tests the seeds 100 and
    // 101.
    const int64_t before = QXGame::Common::FrameworkUtils::GetTimeStamp();
    GameLauncher::Instance()->BeforeStartGame();
    const int64_t after = QXGame::Common::FrameworkUtils::GetTimeStamp();
    const Engine::Random::State seeded = Engine::Random::GetState();
    bool fromClock = false;
    for (int64_t t = before; t <= after; ++t) {
        // Going through uint32_t keeps the low half of the timestamp: 4294967301, which is 2^32 +
        // 5, seeds with 5. InitState overwrites the global state, hence the copy in `seeded` taken
        // before the loop.
        Engine::Random::InitState(static_cast<int32_t>(static_cast<uint32_t>(t)));  // the low 32 bits
        const Engine::Random::State expected = Engine::Random::GetState();
        fromClock = fromClock || std::equal(std::begin(expected.s), std::end(expected.s), std::begin(seeded.s));
    }
    EXPECT_TRUE(fromClock);
    EXPECT_EQ(Engine::AnalyticsSdk::PreInitCalls(), std::vector<std::string>{"boot-analytics-key"});
    auto inits = Engine::AnalyticsSdk::InitCalls();
    ASSERT_EQ(inits.size(), 1u);
    EXPECT_EQ(inits[0].appKey, "boot-analytics-key");
    EXPECT_FALSE(inits[0].config.logEnabled);
}

struct AdaptationCase {
    int height;
    float safeTop;
    float expected;
};

TEST_F(GameLauncherFlagsTest, ScreenAdaptationIsTheUnsafeBandIn2000Units) {
    // The expected value is (height - safeTop) * 2000 / height. For 2400 and 2310 the band is 90
    // pixels, and 90 * 2000 / 2400 gives 75; at height 2000 a pixel equals a unit, so 100 stays
    // 100.
    const AdaptationCase cases[] = {{2400, 2400, 0.0f}, {2400, 2310, 75.0f}, {2000, 1900, 100.0f}};
    QXTest::WriteBootPackage(package, {{"FPS", 30}});
    for (const auto& c : cases) {
        RestartPlayer();
        auto& facts = Engine::Device::MutableFacts();
        facts.screenWidth = 1080;
        facts.screenHeight = c.height;
        facts.safeArea = {0, 0, 1080, c.safeTop};
        ASSERT_TRUE(player->LoadBootScene());
        EXPECT_FLOAT_EQ(GameLauncher::Instance()->screenAdaptation, c.expected) << c.height << " " << c.safeTop;
    }
}

TEST_F(GameLauncherFlagsTest, EnforcedAdaptationDeviceGetsSixtyWhateverItsSafeArea) {
    QXTest::WriteBootPackage(package, {{"FPS", 30}});
    RestartPlayer();
    auto& facts = Engine::Device::MutableFacts();
    facts.deviceModel = "iPhone12,1";
    facts.screenHeight = 1792;
    // The safe area reaches the full height of 1792, so the band rule would give 0. The 60
    // expected below can therefore only come from the device model.
    facts.safeArea = {0, 0, 828, 1792};
    ASSERT_TRUE(player->LoadBootScene());
    EXPECT_FLOAT_EQ(GameLauncher::Instance()->screenAdaptation, 60.0f);
}

struct GateCase {
    const char* name;
    Engine::RuntimePlatform platform;
    bool agreed;
    // Whether the second half of the start-up is expected to have run by the end of the first
    // step.
    bool startsAtOnce;
};

TEST_F(GameLauncherFlagsTest, AgreementGateLetsWebBuildsAndAgreedPlayersThrough) {
    const GateCase cases[] = {
        {"web build, never agreed", Engine::RuntimePlatform::WebGLPlayer, false, true},
        {"phone, agreed before", Engine::RuntimePlatform::Android, true, true},
        {"phone, first run", Engine::RuntimePlatform::Android, false, false},
    };
    QXTest::WriteBootPackage(package, {{"FPS", 30}});
    for (const auto& c : cases) {
        RestartPlayer();
        // Wiping the store comes before the agreement is given, so the agreement of the second row
        // cannot leak into the third, which needs a player who never agreed.
        Engine::SettingsStore::DeleteAll();
        if (c.agreed) QXGame::Common::FrameworkUtils::AgreeUserAgreement();
        Engine::Application::InternalState().platform = c.platform;
        log->Clear();
        ASSERT_TRUE(player->LoadBootScene());
        player->Step();  // the first activation
        // The start-up's second half rates the device first thing.
        EXPECT_EQ(log->Contains("设备等级计算"), c.startsAtOnce) << c.name;
    }
}

}  // namespace
