#include "framework/sdk/ReYunController.h"

#include "engine/sdk/AnalyticsSdk.h"
#include "support/PlayerFixture.h"

#include <gtest/gtest.h>

using QXGame::ReYunController;
using Engine::AnalyticsSdk;

namespace {

class ReYunControllerTest : public QXTest::PlayerFixture {
protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        AnalyticsSdk::InternalReset();
    }
};

TEST_F(ReYunControllerTest, InitPreInitialisesThenInitialisesWithOnlyLogAndCallbackSet) {
    ReYunController::Init("reyun-app-key-7f3a", true);
    EXPECT_TRUE(log->ContainsExact("热云SDK，开始初始化：**************7f3a， True"));
    EXPECT_FALSE(log->Contains("reyun-app-key")) << "the key is a credential";
    EXPECT_EQ(AnalyticsSdk::PreInitCalls(), std::vector<std::string>{"reyun-app-key-7f3a"});
    auto inits = AnalyticsSdk::InitCalls();
    ASSERT_EQ(inits.size(), 1u);
    EXPECT_EQ(inits[0].appKey, "reyun-app-key-7f3a");
    EXPECT_TRUE(inits[0].config.logEnabled);
    EXPECT_FALSE(inits[0].config.debugMode);
    EXPECT_TRUE(inits[0].config.channelId.empty());
    EXPECT_TRUE(static_cast<bool>(inits[0].config.initCallback));

    EXPECT_FALSE(log->Contains("热云SDK初始化返回："));
    player->Step();
    EXPECT_TRUE(log->ContainsExact("热云SDK初始化返回：0"));
}

TEST_F(ReYunControllerTest, InitCallbackLogsTheCodeInDecimal) {
    AnalyticsSdk::SetInitResultCode(-7);
    ReYunController::Init("reyun-app-key-7f3a", false);
    EXPECT_TRUE(log->ContainsExact("热云SDK，开始初始化：**************7f3a， False"));
    player->Step();
    EXPECT_TRUE(log->ContainsExact("热云SDK初始化返回：-7"));
}

TEST_F(ReYunControllerTest, AccountEventsCarryTheChannelAndTheUid) {
    ReYunController::Register("tap", "u-1");
    ReYunController::Login("guest", "u-2");
    auto registers = AnalyticsSdk::Registers();
    auto logins = AnalyticsSdk::Logins();
    ASSERT_EQ(registers.size(), 1u);
    ASSERT_EQ(logins.size(), 1u);
    EXPECT_EQ(registers[0].info.register_type, "tap");
    EXPECT_EQ(registers[0].info.custom_params, (std::map<std::string, std::string>{{"uid", "u-1"}}));
    EXPECT_EQ(logins[0].info.login_type, "guest");
    EXPECT_EQ(logins[0].info.custom_params, (std::map<std::string, std::string>{{"uid", "u-2"}}));
    EXPECT_TRUE(registers[0].beforeInit) << "the SDK receives it uninitialised";
}

TEST_F(ReYunControllerTest, OrderAndRechargeReportAmountsInYuan) {
    ReYunController::Order("o-1", 6.5f);
    ReYunController::Recharge("o-2", 30.0f, "Gem pack", 42);
    auto orders = AnalyticsSdk::Orders();
    ASSERT_EQ(orders.size(), 1u);
    EXPECT_EQ(orders[0].info.order_id, "o-1");
    EXPECT_DOUBLE_EQ(orders[0].info.pay_amount, 6.5);
    EXPECT_EQ(orders[0].info.currency_type, "CNY");
    EXPECT_EQ(orders[0].info.status, "success");

    auto purchases = AnalyticsSdk::Purchases();
    ASSERT_EQ(purchases.size(), 1u);
    const auto& p = purchases[0].info;
    EXPECT_EQ(p.product_id, "42");
    EXPECT_EQ(p.product_num, 1);
    EXPECT_EQ(p.product_name, "Gem pack");
    EXPECT_EQ(p.order_id, "o-2");
    EXPECT_EQ(p.currency_type, "CNY");
    EXPECT_EQ(p.paystatus, Engine::AnalyticsPayStatus::success);
    EXPECT_EQ(static_cast<int>(p.paystatus), 1);
    EXPECT_DOUBLE_EQ(p.pay_amount, 30.0);
    EXPECT_TRUE(p.payment_type.empty());
}

TEST_F(ReYunControllerTest, AdEventsAreMediatedByTopon) {
    ReYunController::AdShow("pangle", "ad-7", false);
    ReYunController::AdShow("pangle", "ad-8", true);
    ReYunController::AdClick("gdt", "ad-9");
    auto shows = AnalyticsSdk::AdShows();
    ASSERT_EQ(shows.size(), 2u) << "a failed impression is still reported";
    EXPECT_FALSE(shows[0].info.is_rendered);
    EXPECT_TRUE(shows[1].info.is_rendered);
    EXPECT_EQ(shows[0].info.ad_platform, "pangle");
    EXPECT_EQ(shows[0].info.ad_id, "ad-7");
    EXPECT_EQ(shows[0].info.mediation_platform, "topon");
    EXPECT_EQ(shows[0].info.ad_type, 1);
    EXPECT_EQ(shows[0].info.currency_type, "CNY");
    EXPECT_EQ(shows[0].info.ecpm, 0.0);
    auto clicks = AnalyticsSdk::AdClicks();
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0].info.ad_platform, "gdt");
    EXPECT_EQ(clicks[0].info.ad_id, "ad-9");
    EXPECT_EQ(clicks[0].info.ad_type, 1);
    EXPECT_EQ(clicks[0].info.mediation_platform, "topon");
}

TEST_F(ReYunControllerTest, DurationReportsNothing) {
    ReYunController::Duration(12.5f);
    EXPECT_TRUE(AnalyticsSdk::Registers().empty() && AnalyticsSdk::Logins().empty() && AnalyticsSdk::Orders().empty() &&
                AnalyticsSdk::Purchases().empty() && AnalyticsSdk::AdShows().empty() && AnalyticsSdk::AdClicks().empty());
}

}  // namespace
