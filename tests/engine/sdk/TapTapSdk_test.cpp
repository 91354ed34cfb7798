#include "engine/runtime/MainThread.h"
#include "engine/sdk/AnalyticsSdk.h"
#include "engine/sdk/AndroidRuntime.h"
#include "engine/sdk/PaymentLibraryStandIn.h"
#include "engine/sdk/TapTapEvent.h"
#include "engine/sdk/TapTapLogin.h"
#include "engine/sdk/TapTapSdk.h"
#include "engine/sdk/TapTapUpdate.h"
#include "support/PlayerFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>

using namespace Engine;

namespace {

class TapTapSdkTest : public QXTest::PlayerFixture {
protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        TapTapSdk::InternalReset();
        TapTapLogin::Instance().InternalReset();
        TapTapUpdate::InternalReset();
    }
    void Initialise() {
        TapTapOptions options;
        options.clientId = "client";
        options.clientToken = "token";
        TapTapSdk::Init(options);
    }
};

TEST_F(TapTapSdkTest, InitRefusesMissingCredentialsWithItsOwnMessage) {
    TapTapSdk::Init({});
    EXPECT_FALSE(TapTapSdk::IsInitialized());
    EXPECT_TRUE(log->Contains("clientId is empty"));
    Initialise();
    EXPECT_TRUE(TapTapSdk::IsInitialized());
    EXPECT_EQ(TapTapSdk::InitCalls().size(), 2u);
}

TEST_F(TapTapSdkTest, LoginBeforeInitFails) {
    auto task = TapTapLogin::Instance().LoginWithScopes({"basic_info"});
    EXPECT_EQ(task->GetStatus(), TapTapLoginTask::Status::Failed);
    EXPECT_FALSE(task->Error().empty());
}

TEST_F(TapTapSdkTest, CompletionFromAnotherThreadContinuesOnTheMainThreadOnce) {
    Initialise();
    auto task = TapTapLogin::Instance().LoginWithScopes({"basic_info"});
    EXPECT_EQ(TapTapLogin::Instance().PendingLogin(), task);
    int calls = 0;
    bool onMain = false;
    task->ContinueWith([&](const TapTapLoginTask& t) {
        ++calls;
        onMain = MainThread::IsMainThread() && t.Account().openId == "o-1";
    });
    std::thread sdk([&] { task->Succeed({"o-1", "u-1", "Player", "", ""}); });
    sdk.join();
    EXPECT_FALSE(task->Cancel()) << "only the first completion counts";
    EXPECT_EQ(calls, 0) << "continuations wait for the frame loop";
    player->Step();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(onMain);
    EXPECT_EQ(TapTapLogin::Instance().PendingLogin(), nullptr);
}

TEST_F(TapTapSdkTest, UpdatePromptCancelCallsTheCallbackOfThePromptShown) {
    EXPECT_FALSE(TapTapUpdate::PressCancel());
    int cancelled = 0;
    TapTapUpdate::UpdateGame(Action<>([&] { ++cancelled; }));
    EXPECT_TRUE(TapTapUpdate::IsPromptShown());
    EXPECT_TRUE(TapTapUpdate::PressCancel());
    EXPECT_FALSE(TapTapUpdate::PressCancel());
    EXPECT_EQ(cancelled, 1);
}

TEST_F(TapTapSdkTest, EveryStandInKeepsItsRecentCallsOnlyNewestLast) {
    // A long run (an ad shown every few seconds for hours) must not grow the records
    // without end; what is kept is the latest calls, in order.
    AnalyticsSdk::InternalReset();
    TapTapEvent::InternalReset();
    AndroidRuntime::Get().InternalReset();
    auto library = PaymentLibraryStandIn::Create();
    struct Kind {
        const char* name;
        std::function<void(int)> call;
        std::function<std::vector<std::string>()> kept;  // the identifying text of each kept call
    };
    auto ids = [](const auto& list, auto id) {
        std::vector<std::string> out;
        for (const auto& x : list) out.push_back(id(x));
        return out;
    };
    const Kind kinds[] = {
        {"ad shows", [](int i) {
             AnalyticsAdShowInfo info;
             info.ad_id = std::to_string(i);
             AnalyticsSdk::TrackAdShow(info);
         },
         [&] { return ids(AnalyticsSdk::AdShows(), [](const auto& t) { return t.info.ad_id; }); }},
        {"ad clicks", [](int i) {
             AnalyticsAdClickInfo info;
             info.ad_id = std::to_string(i);
             AnalyticsSdk::TrackAdClick(info);
         },
         [&] { return ids(AnalyticsSdk::AdClicks(), [](const auto& t) { return t.info.ad_id; }); }},
        {"logins", [](int i) {
             AnalyticsLoginInfo info;
             info.login_type = std::to_string(i);
             AnalyticsSdk::TrackLogin(info);
         },
         [&] { return ids(AnalyticsSdk::Logins(), [](const auto& t) { return t.info.login_type; }); }},
        {"orders", [](int i) {
             AnalyticsOrderInfo info;
             info.order_id = std::to_string(i);
             AnalyticsSdk::TrackOrder(info);
         },
         [&] { return ids(AnalyticsSdk::Orders(), [](const auto& t) { return t.info.order_id; }); }},
        {"analytics inits", [](int i) { AnalyticsSdk::Init(std::to_string(i), {}); },
         [&] { return ids(AnalyticsSdk::InitCalls(), [](const auto& c) { return c.appKey; }); }},
        {"event users", [](int i) { TapTapEvent::SetUserID(std::to_string(i), "{}"); },
         [&] { return ids(TapTapEvent::UserCalls(), [](const auto& c) { return c.userId; }); }},
        {"TapTap inits", [](int i) {
             TapTapOptions options;
             options.clientId = std::to_string(i);
             options.clientToken = "t";
             options.enableLog = false;
             TapTapSdk::Init(options);
         },
         [&] { return ids(TapTapSdk::InitCalls(), [](const auto& o) { return o.clientId; }); }},
        {"TapTap logins", [](int) { TapTapLogin::Instance().LoginWithScopes({"basic_info"}); },
         [&] {
             std::vector<std::string> out;
             for (size_t i = 0; i < TapTapLogin::Instance().Logins().size(); ++i) out.push_back("login");
             return out;
         }},
        {"payments", [&](int i) { library->Call("Pay", {std::to_string(i)}); }, [&] { return library->Orders(); }},
        {"Android crossings", [](int i) { AndroidRuntime::Get().Record(AndroidCall::Kind::Call, "c", std::to_string(i), {}); },
         [&] { return ids(AndroidRuntime::Get().Calls(), [](const auto& c) { return c.member; }); }},
    };
    constexpr int kCalls = 5000;
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.name);
        for (int i = 0; i < kCalls; ++i) k.call(i);
        auto kept = k.kept();
        ASSERT_FALSE(kept.empty());
        EXPECT_LT(kept.size(), static_cast<size_t>(kCalls) / 2);
        if (std::string(k.name) == "TapTap logins") continue;
        for (size_t i = 0; i < kept.size(); ++i) EXPECT_EQ(kept[i], std::to_string(kCalls - kept.size() + i));
    }
    player->Step();  // the analytics init callbacks
}

}  // namespace
