#pragma once
// SDKManager: the facade through which the boot and the game code reach the outside
// services. Two stages: BeforeStartGame (analytics) once the agreement is accepted,
// GameInit (payment, then the TapTap core) when the game code asks. Main thread.
#include "engine/core/Event.h"
#include "framework/sdk/RechargeData.h"
#include "framework/sdk/SDKLoginCallback.h"

#include <functional>
#include <string>

namespace QXGame {

class SDKManager {
public:
    using PayCallback = std::function<void(int code, const std::string& result)>;

    static void BeforeStartGame();
    // Runs once per process; later calls do nothing.
    static void GameInit();

    // Starts the TapTap login and returns at once; callback (may be empty) gets the
    // result on the main thread: true with the account JSON, or false with "".
    static void LoginTap(SDKLoginCallback callback);
    // A cancelled update prompt quits the game.
    static void UpdatePackageTap();
    // Attributes TapTap events to uid, with the package's channel as its property.
    static void TapLogin(const std::string& uid);
    // Opens the TapTap community page for authChannel "Tap" exactly.
    static void OpenCenter(const std::string& authChannel);

    // Entry points of a mini-game host; this build does not serve one, so they do
    // nothing and never call back.
    static void LoginWXMiniGame(SDKLoginCallback callback);
    static void WXMiniGamePay(const RechargeData& rechargeData, PayCallback callback);
    static void OpenCustomerService(const std::string& uid, const std::string& openID);
    static void SubmitRoleInfo(int type, const std::string& info);
    static void CheckMsgValid(const std::string& content, std::function<void(bool valid)> callback);

private:
    static inline bool initialized = false;
    // Declared for the mini-game login and payment; unused in this build.
    static inline SDKLoginCallback loginCB;
    static inline PayCallback payCB;
    static inline RechargeData rechargingData;
    static inline Engine::Action<> updateCancelCallback;
};

}  // namespace QXGame
