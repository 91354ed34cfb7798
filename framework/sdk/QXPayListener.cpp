/*
 * Turns the payment library's call by method name into a typed one: Invoke unpacks the code and
 * the text, and OnPayFinish logs them and forwards them to QXPayMgr.
 */
#include "framework/sdk/QXPayListener.h"

#include "engine/core/Debug.h"
#include "framework/sdk/QXPayMgr.h"

#include <fmt/format.h>

namespace QXPay {

void QXPayListener::OnPayFinish(int code, const std::string& result) {
    Engine::Debug::Log(fmt::format("QXPay SDK OnPayFinish, code:{0}, result:{1}", code, result));
    QXPayMgr::OnPayFinish(code, result);
}

Engine::AndroidValue QXPayListener::Invoke(const std::string& method, const std::vector<Engine::AndroidValue>& args) {
    if (method == "OnPayFinish" && args.size() == 2) {
        OnPayFinish(Engine::AndroidValueAs<int32_t>(args[0], "OnPayFinish: code"),
                    Engine::AndroidValueAs<std::string>(args[1], "OnPayFinish: result"));
        return {};
    }
    // Any other method name or argument count is left to the base proxy.
    return AndroidProxy::Invoke(method, args);
}

}  // namespace QXPay
