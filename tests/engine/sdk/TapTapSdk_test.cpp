#include "engine/runtime/MainThread.h"
#include "engine/sdk/TapTapLogin.h"
#include "engine/sdk/TapTapSdk.h"
#include "engine/sdk/TapTapUpdate.h"
#include "support/PlayerFixture.h"

#include <gtest/gtest.h>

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

}  // namespace
