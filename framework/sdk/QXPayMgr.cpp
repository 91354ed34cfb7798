/*
 * Connects the game to the payment library through a bridge object. Init creates the listener and
 * the bridge and hands the library the activity; Pay stores the callback and starts the order, and
 * the listener later brings the result to OnPayFinish. A mutex guards the stored callback, because
 * the two sides run on different threads.
 */
#include "framework/sdk/QXPayMgr.h"

#include "engine/core/Debug.h"
#include "engine/sdk/AndroidClass.h"
#include "engine/sdk/AndroidRuntime.h"

namespace QXPay {

void QXPayMgr::Init(bool sandbox) {
    Engine::Debug::Log("QXPay Init");
    // A repeated Init makes a new listener but keeps the activity and the bridge it already has.
    sdkListener = std::make_shared<QXPayListener>();
    if (!activity) {
        activity = std::make_shared<Engine::AndroidObject>(
            Engine::AndroidClass(Engine::AndroidRuntime::PlayerClassName).GetStaticObject("currentActivity"));
    }
    if (!sdkBridge) sdkBridge = std::make_shared<Engine::AndroidObject>(BridgeClassName);
    sdkBridge->Call("Init", {activity->AsValue(), sandbox, std::shared_ptr<Engine::AndroidProxy>(sdkListener)});
}

void QXPayMgr::Pay(const std::string& orderUrl, PayCallback callback) {
    if (!sdkBridge) {
        Engine::Debug::LogError("QXPay Pay before Init: the payment library is not initialized");
        if (callback) callback(NotInitializedCode, "QXPay is not initialized");
        return;
    }
    {
        std::lock_guard<std::mutex> hold(payCallbackLock);
        payCallback = std::move(callback);
    }
    // The callback is stored before this call, so even an immediate result finds it.
    sdkBridge->Call("Pay", {orderUrl});
}

void QXPayMgr::OnPayFinish(int code, const std::string& result) {
    PayCallback callback;
    {
        std::lock_guard<std::mutex> hold(payCallbackLock);
        callback = payCallback;
    }
    // Called outside the lock, so the game's callback may start the next Pay.
    if (callback) callback(code, result);
}

}  // namespace QXPay
