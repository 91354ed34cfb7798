#include "engine/sdk/AndroidRuntime.h"

#include "engine/sdk/AndroidProxy.h"
#include "engine/sdk/PaymentLibraryStandIn.h"

namespace Engine {

AndroidRuntime& AndroidRuntime::Get() {
    static AndroidRuntime runtime;
    return runtime;
}

AndroidRuntime::AndroidRuntime() { InstallBuiltins(); }

void AndroidRuntime::InstallBuiltins() {
    AndroidClassDefinition player;
    player.name = PlayerClassName;
    player.staticFields["currentActivity"] = std::make_shared<AndroidInstance>(ActivityClassName);
    m_Classes[player.name] = std::move(player);

    AndroidClassDefinition payment;
    payment.name = PaymentLibraryStandIn::AndroidClassName;
    payment.construct = [](const std::vector<AndroidValue>& args) -> std::shared_ptr<AndroidInstance> {
        if (!args.empty()) throw AndroidException("java.lang.NoSuchMethodError: QXPayManager.<init> takes no arguments");
        return PaymentLibraryStandIn::Create();
    };
    m_Classes[payment.name] = std::move(payment);
}

void AndroidRuntime::RegisterClass(AndroidClassDefinition definition) {
    std::lock_guard<std::mutex> hold(m_Mutex);
    std::string name = definition.name;
    m_Classes[name] = std::move(definition);
}

std::optional<AndroidClassDefinition> AndroidRuntime::FindClass(const std::string& name) const {
    std::lock_guard<std::mutex> hold(m_Mutex);
    auto it = m_Classes.find(name);
    if (it == m_Classes.end()) return std::nullopt;
    return it->second;
}

AndroidValue AndroidRuntime::InvokeProxy(const std::shared_ptr<AndroidProxy>& proxy, const std::string& method,
                                         std::vector<AndroidValue> args) {
    if (!proxy) throw AndroidException("java.lang.NullPointerException: proxy");
    Record(AndroidCall::Kind::ProxyInvoke, proxy->InterfaceName(), method, args);
    return proxy->Invoke(method, args);
}

void AndroidRuntime::Record(AndroidCall::Kind kind, std::string className, std::string member,
                            std::vector<AndroidValue> args) {
    std::lock_guard<std::mutex> hold(m_Mutex);
    m_Calls.Add({kind, std::move(className), std::move(member), std::move(args), std::this_thread::get_id()});
}

std::vector<AndroidCall> AndroidRuntime::Calls() const {
    std::lock_guard<std::mutex> hold(m_Mutex);
    return m_Calls.Snapshot();
}

void AndroidRuntime::InternalReset() {
    std::lock_guard<std::mutex> hold(m_Mutex);
    m_Classes.clear();
    m_Calls.Clear();
    InstallBuiltins();
    PaymentLibraryStandIn::InternalReset();
}

}  // namespace Engine
