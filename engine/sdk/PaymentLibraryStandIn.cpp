#include "engine/sdk/PaymentLibraryStandIn.h"

#include "engine/sdk/AndroidRuntime.h"

#include <exception>

namespace Engine {

namespace {
std::mutex g_InstancesMutex;
std::vector<std::shared_ptr<PaymentLibraryStandIn>> g_Instances;
}  // namespace

std::shared_ptr<PaymentLibraryStandIn> PaymentLibraryStandIn::Create() {
    auto instance = std::make_shared<PaymentLibraryStandIn>();
    std::lock_guard<std::mutex> hold(g_InstancesMutex);
    g_Instances.push_back(instance);
    return instance;
}

std::shared_ptr<PaymentLibraryStandIn> PaymentLibraryStandIn::Latest() {
    std::lock_guard<std::mutex> hold(g_InstancesMutex);
    return g_Instances.empty() ? nullptr : g_Instances.back();
}

int PaymentLibraryStandIn::InstanceCount() {
    std::lock_guard<std::mutex> hold(g_InstancesMutex);
    return static_cast<int>(g_Instances.size());
}

AndroidValue PaymentLibraryStandIn::Call(const std::string& method, const std::vector<AndroidValue>& args) {
    if (method == "Init" && args.size() == 3) {
        InitCall call{AndroidValueAs<std::shared_ptr<AndroidInstance>>(args[0], "Init: activity"),
                      AndroidValueAs<bool>(args[1], "Init: sandbox"),
                      AndroidValueAs<std::shared_ptr<AndroidProxy>>(args[2], "Init: listener")};
        if (!call.activity || !call.listener) throw AndroidException("java.lang.NullPointerException: Init");
        if (call.listener->InterfaceName() != ListenerInterface)
            throw AndroidException("java.lang.IllegalArgumentException: listener does not implement " +
                                   std::string(ListenerInterface));
        std::lock_guard<std::mutex> hold(m_Mutex);
        m_Inits.Add(std::move(call));
        return {};
    }
    if (method == "Pay" && args.size() == 1) {
        std::string order = AndroidValueAs<std::string>(args[0], "Pay: order address");
        std::lock_guard<std::mutex> hold(m_Mutex);
        m_Orders.Add(std::move(order));
        return {};
    }
    return AndroidInstance::Call(method, args);
}

std::vector<PaymentLibraryStandIn::InitCall> PaymentLibraryStandIn::Inits() const {
    std::lock_guard<std::mutex> hold(m_Mutex);
    return m_Inits.Snapshot();
}

std::vector<std::string> PaymentLibraryStandIn::Orders() const {
    std::lock_guard<std::mutex> hold(m_Mutex);
    return m_Orders.Snapshot();
}

bool PaymentLibraryStandIn::ReportResult(int code, const std::string& result, std::thread::id* reportedFrom) {
    std::shared_ptr<AndroidProxy> listener;
    {
        std::lock_guard<std::mutex> hold(m_Mutex);
        if (m_Inits.Empty()) return false;
        listener = m_Inits.Back().listener;
    }
    std::exception_ptr failure;
    std::thread::id id;
    std::thread library([&] {
        id = std::this_thread::get_id();
        try {
            AndroidRuntime::Get().InvokeProxy(listener, "OnPayFinish", {int32_t{code}, result});
        } catch (...) {
            failure = std::current_exception();
        }
    });
    library.join();
    if (reportedFrom) *reportedFrom = id;
    if (failure) std::rethrow_exception(failure);
    return true;
}

void PaymentLibraryStandIn::InternalReset() {
    std::lock_guard<std::mutex> hold(g_InstancesMutex);
    g_Instances.clear();
}

}  // namespace Engine
