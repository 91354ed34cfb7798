#pragma once
// QXPayListener: the engine proxy the payment library calls when a payment ends. It
// runs on the library's thread and hands the result on from there.
#include "engine/sdk/AndroidProxy.h"

#include <string>
#include <vector>

namespace QXPay {

class QXPayListener : public Engine::AndroidProxy {
public:
    static constexpr const char* AndroidInterfaceName = "com.qxworks.qxpaysdklibrary.QXPayListener";

    QXPayListener() : AndroidProxy(AndroidInterfaceName) {}

    void OnPayFinish(int code, const std::string& result);

    Engine::AndroidValue Invoke(const std::string& method, const std::vector<Engine::AndroidValue>& args) override;
};

}  // namespace QXPay
