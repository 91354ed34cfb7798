/*
 * Fills the analytics SDK's record types from plain game values and passes each record to the
 * matching track call. Init calls PreInit with the key first, then the SDK's Init with a
 * configuration whose callback logs the result code. That code is not kept, so the reporting
 * methods do not depend on it.
 */
#include "framework/sdk/ReYunController.h"

#include "engine/core/Debug.h"
#include "engine/sdk/AnalyticsSdk.h"

#include <fmt/format.h>

namespace QXGame {

namespace {
constexpr const char* kCurrency = "CNY";
constexpr const char* kMediation = "topon";

// The application key is a credential: the log shows only its last four characters.
std::string MaskedKey(const std::string& key) {
    // Keys of up to 8 characters are hidden whole, since four visible ones would be at least half
    // of them. A longer key such as "ABCDEFGHIJ" becomes "******GHIJ".
    if (key.size() <= 8) return std::string(key.size(), '*');
    return std::string(key.size() - 4, '*') + key.substr(key.size() - 4);
}
}  // namespace

void ReYunController::Init(const std::string& appKey, bool logEnabled) {
    Engine::Debug::Log(fmt::format("热云SDK，开始初始化：{0}， {1}", MaskedKey(appKey), logEnabled ? "True" : "False"));
    Engine::AnalyticsSdk::PreInit(appKey);
    Engine::AnalyticsConfig config;
    config.logEnabled = logEnabled;
    // The callback is a static member, so no controller object has to stay alive until the SDK
    // calls it.
    config.initCallback = &ReYunController::OnInitCallback;
    Engine::AnalyticsSdk::Init(appKey, config);
}

void ReYunController::OnInitCallback(int code) { Engine::Debug::Log("热云SDK初始化返回：" + std::to_string(code)); }

void ReYunController::Register(const std::string& channel, const std::string& uid) {
    Engine::AnalyticsRegisterInfo info;
    info.register_type = channel;
    // The user id travels as a custom parameter under "uid", the same key that Login uses.
    info.custom_params = {{"uid", uid}};
    Engine::AnalyticsSdk::TrackRegister(info);
}

void ReYunController::Login(const std::string& channel, const std::string& uid) {
    Engine::AnalyticsLoginInfo info;
    info.login_type = channel;
    info.custom_params = {{"uid", uid}};
    Engine::AnalyticsSdk::TrackLogin(info);
}

void ReYunController::Order(const std::string& orderID, float payAmount) {
    Engine::AnalyticsOrderInfo info;
    info.order_id = orderID;
    info.pay_amount = static_cast<double>(payAmount);
    info.currency_type = kCurrency;
    // The status is fixed, so a call stands for an order that succeeded; a failed order can't be
    // expressed here.
    info.status = "success";
    Engine::AnalyticsSdk::TrackOrder(info);
}

void ReYunController::Recharge(const std::string& orderID, float payAmount, const std::string& productName, int payID) {
    Engine::AnalyticsPurchaseInfo info;
    info.product_name = productName;
    info.product_id = std::to_string(payID);
    // One call reports one item: the quantity is fixed to 1 and the status below to success. The
    // numeric payID was turned into decimal text above, so 1001 is sent as "1001".
    info.product_num = 1;
    info.currency_type = kCurrency;
    info.order_id = orderID;
    info.paystatus = Engine::AnalyticsPayStatus::success;
    info.pay_amount = static_cast<double>(payAmount);
    Engine::AnalyticsSdk::TrackPurchase(info);
}

void ReYunController::AdShow(const std::string& platform, const std::string& adID, bool success) {
    Engine::AnalyticsAdShowInfo info;
    info.ad_platform = platform;
    info.mediation_platform = kMediation;
    info.ad_id = adID;
    info.ad_type = 1;
    info.currency_type = kCurrency;
    // A show that failed is reported as well, with is_rendered false, so callers need not filter
    // by success.
    info.is_rendered = success;
    info.ecpm = 0;
    Engine::AnalyticsSdk::TrackAdShow(info);
}

void ReYunController::AdClick(const std::string& platform, const std::string& adID) {
    Engine::AnalyticsAdClickInfo info;
    info.ad_platform = platform;
    info.ad_type = 1;
    info.ad_id = adID;
    // Mediation and ad_type carry the same values as in AdShow, which keeps the two kinds of ad
    // record consistent.
    info.mediation_platform = kMediation;
    Engine::AnalyticsSdk::TrackAdClick(info);
}

void ReYunController::Duration(float) {}

}  // namespace QXGame
