// GameInit runs once per process, so the test of it comes first in this file (ctest
// runs every test in a process of its own; a plain run keeps the file order).
#include "framework/sdk/SDKManager.h"

#include "engine/platform/Application.h"
#include "engine/sdk/AnalyticsSdk.h"
#include "engine/sdk/AndroidException.h"
#include "engine/sdk/AndroidRuntime.h"
#include "engine/sdk/PaymentLibraryStandIn.h"
#include "engine/sdk/TapTapEvent.h"
#include "engine/sdk/TapTapLogin.h"
#include "engine/sdk/TapTapMoment.h"
#include "engine/sdk/TapTapSdk.h"
#include "engine/sdk/TapTapUpdate.h"
#include "engine/scene/GameObject.h"
#include "framework/config/ApplicationVersion.h"
#include "framework/config/GlobalConfig.h"
#include "framework/launcher/GameLauncher.h"
#include "support/PlayerFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <stdexcept>
#include <optional>

using namespace Engine;
using QXGame::SDKManager;

namespace {

class SDKManagerTest : public QXTest::PlayerFixture {
protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        TapTapSdk::InternalReset();
        TapTapLogin::Instance().InternalReset();
        TapTapUpdate::InternalReset();
        TapTapEvent::InternalReset();
        TapTapMoment::InternalReset();
        AnalyticsSdk::InternalReset();
        Application::InternalState().quitRequested = false;
        QXGame::ApplicationVersion::Instance().m_ChannelID = "1001";
    }
    // The boot object with its global configuration, as the first scene holds it.
    void MakeLauncher(bool withAnalytics = true) {
        auto config = Object::Create<QXGame::Config::GlobalConfig>();
        config->TapClientID = "tap-client-id";
        config->TapClientToken = "tap-client-token";
        config->StandboxPay = true;
        if (withAnalytics) {
            QXGame::Config::ReYunChannelConfig analytics;
            analytics.ReYunAppKey = "reyun-key-000123";
            analytics.ReYunLog = false;
            config->ReYunConfigList.push_back(analytics);
        }
        auto go = GameObject::Create("GameLauncher");
        go->SetActive(false);
        auto launcher = go->AddComponent<QXGame::GameLauncher>();
        launcher->globalConfig = config;
        go->SetActive(true);
        ASSERT_EQ(QXGame::GameLauncher::Env(), config.Get());
    }
    void InitTapTap() {
        TapTapOptions options;
        options.clientId = "id";
        options.clientToken = "token";
        TapTapSdk::Init(options);
    }
};

TEST_F(SDKManagerTest, GameInitInitialisesPaymentThenTapTapOnce) {
    MakeLauncher();
    // In a plain run the payment tests of this folder have already created the bridge.
    const auto prior = PaymentLibraryStandIn::Latest();
    const size_t priorInits = prior ? prior->Inits().size() : 0;
    SDKManager::GameInit();
    SDKManager::GameInit();
    EXPECT_EQ(log->Count("SDKManager GameInit"), 1u);
    EXPECT_EQ(log->Count("QXPay Init"), 1u);
    auto library = PaymentLibraryStandIn::Latest();
    ASSERT_NE(library, nullptr);
    ASSERT_EQ(library->Inits().size(), (library == prior ? priorInits : 0) + 1);
    EXPECT_TRUE(library->Inits().back().sandbox);

    auto calls = TapTapSdk::InitCalls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].clientId, "tap-client-id");
    EXPECT_EQ(calls[0].clientToken, "tap-client-token");
    EXPECT_FALSE(calls[0].enableLog);
    EXPECT_EQ(calls[0].channel, "1001");
    EXPECT_EQ(calls[0].region, TapTapOptions{}.region) << "other options keep the SDK's defaults";
    EXPECT_TRUE(TapTapSdk::IsInitialized());
    EXPECT_FALSE(log->Contains("tap-client-token"));
}

TEST_F(SDKManagerTest, AGameInitThatFailsPartWayIsNotRunAgain) {
    // The once-per-process mark cannot be reset: this runs in a fresh process of its own.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            MakeLauncher();
            // The payment library cannot be made on this device: the payment step throws.
            AndroidClassDefinition broken;
            broken.name = PaymentLibraryStandIn::AndroidClassName;
            broken.construct = [](const std::vector<AndroidValue>&) -> std::shared_ptr<AndroidInstance> {
                throw AndroidException("java.lang.ClassNotFoundException: QXPayManager");
            };
            AndroidRuntime::Get().RegisterClass(broken);
            bool threw = false;
            try {
                SDKManager::GameInit();
            } catch (const std::exception&) {
                threw = true;
            }
            SDKManager::GameInit();
            const bool once = log->Count("SDKManager GameInit") == 1 && log->Count("QXPay Init") == 1 && TapTapSdk::InitCalls().empty();
            std::_Exit(threw && once ? 0 : 1);  // no exit handlers: the leak check is for the parent
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(SDKManagerTest, BeforeStartGameInitialisesAnalyticsWithTheChannelEntry) {
    MakeLauncher();
    SDKManager::BeforeStartGame();
    EXPECT_EQ(AnalyticsSdk::PreInitCalls(), std::vector<std::string>{"reyun-key-000123"});
    auto inits = AnalyticsSdk::InitCalls();
    ASSERT_EQ(inits.size(), 1u);
    EXPECT_FALSE(inits[0].config.logEnabled);
}

TEST_F(SDKManagerTest, BeforeStartGameWithoutAnalyticsEntryLogsAndSkips) {
    MakeLauncher(false);
    SDKManager::BeforeStartGame();
    EXPECT_TRUE(AnalyticsSdk::InitCalls().empty());
    EXPECT_TRUE(log->Contains("no analytics configuration for channel 1001"));
}

TEST_F(SDKManagerTest, LoginTapHandsEachOutcomeToTheCallbackOnTheMainThread) {
    struct Case {
        const char* name;
        std::function<void(TapTapLoginTask&)> complete;
        bool success;
        std::string text;
        std::optional<std::string> line;
    };
    const TapTapAccount account{"open-7", "union-7", "Player", "", ""};
    const std::vector<Case> cases{
        {"success", [&](TapTapLoginTask& t) { t.Succeed(account); }, true, account.ToJson(),
         "Tap授权登录成功 openID: open-7, unionID: union-7"},
        {"cancelled", [](TapTapLoginTask& t) { t.Cancel(); }, false, "", std::nullopt},
        {"failed", [](TapTapLoginTask& t) { t.Fail("network down"); }, false, "", "Tap授权登录失败: network down"},
    };
    InitTapTap();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log->Clear();
        std::vector<std::pair<bool, std::string>> results;
        SDKManager::LoginTap([&](bool ok, const std::string& text) { results.emplace_back(ok, text); });
        auto task = TapTapLogin::Instance().PendingLogin();
        ASSERT_NE(task, nullptr);
        EXPECT_EQ(task->Scopes(), std::vector<std::string>{"basic_info"});
        c.complete(*task);
        EXPECT_TRUE(results.empty()) << "the result waits for the main thread";
        player->Step();
        ASSERT_EQ(results.size(), 1u);
        EXPECT_EQ(results[0].first, c.success);
        EXPECT_EQ(results[0].second, c.text);
        if (c.line) EXPECT_TRUE(log->ContainsExact(*c.line)) << *c.line;
        else EXPECT_TRUE(log->Texts().empty());
    }
}

TEST_F(SDKManagerTest, AThrowingLoginCallbackIsLoggedAndTheOtherCompletionsStillRun) {
    InitTapTap();
    std::vector<std::string> reached;
    SDKManager::LoginTap([&](bool, const std::string&) {
        reached.push_back("first");
        throw std::runtime_error("the game's login handler failed");
    });
    auto first = TapTapLogin::Instance().PendingLogin();
    SDKManager::LoginTap([&](bool ok, const std::string&) { reached.push_back(ok ? "second ok" : "second failed"); });
    auto second = TapTapLogin::Instance().PendingLogin();
    ASSERT_NE(first, second);
    int analyticsCode = 0;
    AnalyticsConfig config;
    config.initCallback = [&](int code) { analyticsCode = code + 100; };
    first->Succeed({"o", "u", "", "", ""});
    second->Succeed({"o2", "u2", "", "", ""});
    AnalyticsSdk::Init("key", config);  // another completion posted in the same frame
    EXPECT_NO_THROW(player->Step());
    EXPECT_EQ(reached, (std::vector<std::string>{"first", "second ok"}));
    EXPECT_EQ(analyticsCode, 100);
    // One exception line: the failure and where its completion came from.
    std::vector<LogCapture::Line> exceptions;
    for (const auto& line : log->Lines())
        if (line.type == LogType::Exception) exceptions.push_back(line);
    ASSERT_EQ(exceptions.size(), 1u);
    EXPECT_NE(exceptions[0].text.find("the game's login handler failed"), std::string::npos) << exceptions[0].text;
    EXPECT_NE(exceptions[0].text.find("\n  at "), std::string::npos) << exceptions[0].text;
    EXPECT_NE(exceptions[0].text.find("TapTapLoginTask"), std::string::npos) << exceptions[0].text;
}

TEST_F(SDKManagerTest, LoginTapWithoutCallbackStillLogsTheSuccess) {
    InitTapTap();
    SDKManager::LoginTap(nullptr);
    TapTapLogin::Instance().PendingLogin()->Succeed({"o", "u", "", "", ""});
    player->Step();
    EXPECT_TRUE(log->ContainsExact("Tap授权登录成功 openID: o, unionID: u"));
}

TEST_F(SDKManagerTest, CancelledUpdatePromptQuitsTheGameWithOneReusedCallback) {
    MakeLauncher();
    SDKManager::UpdatePackageTap();
    SDKManager::UpdatePackageTap();
    auto prompts = TapTapUpdate::Prompts();
    ASSERT_EQ(prompts.size(), 2u);
    EXPECT_TRUE(prompts[0] == prompts[1]);
    EXPECT_FALSE(Application::IsQuitRequested());
    ASSERT_TRUE(TapTapUpdate::PressCancel());
    EXPECT_TRUE(Application::IsQuitRequested());
}

TEST_F(SDKManagerTest, TapLoginSetsTheEventUserWithTheChannelAsCompactJson) {
    SDKManager::TapLogin("player-9");
    EXPECT_EQ(TapTapEvent::UserID(), "player-9");
    EXPECT_EQ(TapTapEvent::UserProperties(), R"({"channel":"1001"})");
}

TEST_F(SDKManagerTest, TapLoginWithAChannelThatIsNotUtf8IsRefusedAsALoginFailure) {
    QXGame::ApplicationVersion::Instance().m_ChannelID = "bad\xff\xfe";
    EXPECT_NO_THROW(SDKManager::TapLogin("player-9"));
    EXPECT_TRUE(TapTapEvent::UserCalls().empty());
    EXPECT_TRUE(log->Contains("Tap授权登录失败: "));
}

TEST_F(SDKManagerTest, OpenCenterOpensTheCommunityOnlyForTap) {
    struct Case {
        const char* channel;
        int opened;
    };
    for (const Case& c : {Case{"tap", 0}, Case{"TapTap", 0}, Case{"", 0}, Case{" Tap", 0}, Case{"Tap", 1}}) {
        TapTapMoment::InternalReset();
        SDKManager::OpenCenter(c.channel);
        EXPECT_EQ(TapTapMoment::OpenCount(), c.opened) << '"' << c.channel << '"';
    }
}

TEST_F(SDKManagerTest, MiniGameEntryPointsNeverCallBack) {
    int called = 0;
    SDKManager::LoginWXMiniGame([&](bool, const std::string&) { ++called; });
    SDKManager::WXMiniGamePay(QXGame::RechargeData{}, [&](int, const std::string&) { ++called; });
    SDKManager::OpenCustomerService("u", "o");
    SDKManager::SubmitRoleInfo(1, "{}");
    SDKManager::CheckMsgValid("hello", [&](bool) { ++called; });
    player->StepFrames(3);
    EXPECT_EQ(called, 0);
    EXPECT_TRUE(TapTapLogin::Instance().Logins().empty());
}

}  // namespace
