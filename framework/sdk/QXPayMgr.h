#pragma once
// QXPayMgr: the bridge to the maker's Android payment library. Init and Pay run on
// the main thread; a payment result arrives on the library's listener thread and goes
// straight to the callback of the latest Pay, which stays stored for later reports.
#include "engine/sdk/AndroidObject.h"
#include "framework/sdk/QXPayListener.h"

#include <functional>
#include <memory>
#include <mutex>
#include <string>

namespace QXPay {

class QXPayMgr {
public:
    using PayCallback = std::function<void(int code, const std::string& result)>;

    static constexpr const char* BridgeClassName = "com.qxworks.qxpaysdklibrary.QXPayManager";
    // Reported to the callback of a Pay that finds no payment library (Init not called).
    static constexpr int NotInitializedCode = -1;

    static void Init(bool sandbox);
    static void Pay(const std::string& orderUrl, PayCallback callback);
    // Called by the listener, on its thread.
    static void OnPayFinish(int code, const std::string& result);

    static inline std::string accountInfo;

private:
    static inline std::shared_ptr<Engine::AndroidObject> activity;
    static inline std::shared_ptr<Engine::AndroidObject> sdkBridge;
    static inline std::shared_ptr<QXPayListener> sdkListener;
    // Written by Pay on the main thread, read by OnPayFinish on the listener's thread.
    static inline std::mutex payCallbackLock;
    static inline PayCallback payCallback;
    static inline std::string channelId;
    static inline std::string extend;
    static inline std::string appVersion;
};

}  // namespace QXPay
