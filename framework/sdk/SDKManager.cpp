/*
 * Routes game requests to the analytics, payment and TapTap SDKs, taking keys and switches from
 * the launcher's GlobalConfig and the channel from ApplicationVersion. BeforeStartGame starts
 * analytics; GameInit starts payment and then the TapTap core that the login, update, event and
 * community methods build on. A login result comes back through a task continuation. The mini-game
 * entry points have empty bodies.
 */
#include "framework/sdk/SDKManager.h"

#include "engine/core/Debug.h"
#include "engine/platform/Application.h"
#include "engine/sdk/TapTapEvent.h"
#include "engine/sdk/TapTapLogin.h"
#include "engine/sdk/TapTapMoment.h"
#include "engine/sdk/TapTapSdk.h"
#include "engine/sdk/TapTapUpdate.h"
#include "framework/config/ApplicationVersion.h"
#include "framework/config/GlobalConfig.h"
#include "framework/launcher/GameLauncher.h"
#include "framework/sdk/QXPayMgr.h"
#include "framework/sdk/ReYunController.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace QXGame {

void SDKManager::BeforeStartGame() {
    const Config::GlobalConfig* env = GameLauncher::Env();
    const Config::ReYunChannelConfig* analytics = env ? env->GetReYunCfg() : nullptr;
    // Covers both a missing GlobalConfig and a configuration without an analytics entry. Analytics
    // then stays uninitialised, and the caller goes on without an exception.
    if (!analytics) {
        Engine::Debug::LogError("SDKManager BeforeStartGame: no analytics configuration for channel " +
                                ApplicationVersion::Instance().ChannelID());
        return;
    }
    ReYunController::Init(analytics->ReYunAppKey, analytics->ReYunLog);
}

void SDKManager::GameInit() {
    if (initialized) return;
    Engine::Debug::Log("SDKManager GameInit");
    initialized = true;  // before the work: a failure below must not allow a second run

    const Config::GlobalConfig* env = GameLauncher::Env();
    if (!env) Engine::Debug::LogError("SDKManager GameInit: no GlobalConfig; the SDKs get empty settings");
    // A missing configuration does not stop the start: payment runs with sandbox off, and TapTap
    // below gets an empty id and token but still the real channel.
    QXPay::QXPayMgr::Init(env ? env->StandboxPay : false);

    Engine::TapTapOptions options;
    options.clientId = env ? env->TapClientID : std::string();
    options.clientToken = env ? env->TapClientToken : std::string();
    options.enableLog = false;
    options.channel = ApplicationVersion::Instance().ChannelID();
    Engine::TapTapSdk::Init(options);
}

void SDKManager::LoginTap(SDKLoginCallback callback) {
    auto task = Engine::TapTapLogin::Instance().LoginWithScopes({"basic_info"});
    // The callback is moved into the continuation, which keeps it alive after LoginTap has
    // returned.
    task->ContinueWith([callback = std::move(callback)](const Engine::TapTapLoginTask& done) {
        switch (done.GetStatus()) {
            case Engine::TapTapLoginTask::Status::Succeeded: {
                const Engine::TapTapAccount account = done.Account();
                Engine::Debug::Log("Tap授权登录成功 openID: " + account.openId + ", unionID: " + account.unionId);
                if (callback) callback(true, account.ToJson());
                break;
            }
            // To the callback a cancel looks the same as a failure: false with empty text. Only
            // the failure is logged.
            case Engine::TapTapLoginTask::Status::Cancelled:
                if (callback) callback(false, std::string());
                break;
            default:
                Engine::Debug::LogError(fmt::format("Tap授权登录失败: {0}", done.Error()));
                if (callback) callback(false, std::string());
                break;
        }
    });
}

void SDKManager::UpdatePackageTap() {
    // Built on the first request and kept in the static member, so later requests pass the same
    // action again.
    if (!updateCancelCallback) {
        updateCancelCallback = Engine::Action<>([] {
            // The launcher's own quit path is preferred; the application is ended directly only
            // when there is no launcher.
            if (GameLauncher* launcher = GameLauncher::Instance()) launcher->QuitGame();
            else Engine::Application::Quit();
        });
    }
    Engine::TapTapUpdate::UpdateGame(updateCancelCallback);
}

void SDKManager::TapLogin(const std::string& uid) {
    // The nested braces make a JSON object with one member, so channel "abc" gives
    // {"channel":"abc"}.
    const nlohmann::json properties{{"channel", ApplicationVersion::Instance().ChannelID()}};
    std::string text;
    try {
        text = properties.dump();
    } catch (const nlohmann::json::exception& e) {
        // A channel that is not UTF-8 has no JSON form: the user is not set.
        Engine::Debug::LogError(fmt::format("Tap授权登录失败: {0}", e.what()));
        return;
    }
    Engine::TapTapEvent::SetUserID(uid, text);
}

void SDKManager::OpenCenter(const std::string& authChannel) {
    if (authChannel == "Tap") Engine::TapTapMoment::Open();
}

void SDKManager::LoginWXMiniGame(SDKLoginCallback) {}
void SDKManager::WXMiniGamePay(const RechargeData&, PayCallback) {}
void SDKManager::OpenCustomerService(const std::string&, const std::string&) {}
void SDKManager::SubmitRoleInfo(int, const std::string&) {}
// Neither true nor false is reported, so a caller must not hold a message back until a verdict
// comes.
void SDKManager::CheckMsgValid(const std::string&, std::function<void(bool)>) {}

}  // namespace QXGame
