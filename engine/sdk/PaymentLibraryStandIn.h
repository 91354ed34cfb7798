#pragma once
// Stand-in of the maker's Android payment library (its manager class). It records
// the Init and Pay calls it receives and reports payment results to the listener the
// way the library does: from a thread of its own.
#include "engine/sdk/AndroidInstance.h"
#include "engine/sdk/AndroidProxy.h"
#include "engine/sdk/RecentCalls.h"

#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace Engine {

class PaymentLibraryStandIn : public AndroidInstance {
public:
    static constexpr const char* AndroidClassName = "com.qxworks.qxpaysdklibrary.QXPayManager";
    static constexpr const char* ListenerInterface = "com.qxworks.qxpaysdklibrary.QXPayListener";

    struct InitCall {
        std::shared_ptr<AndroidInstance> activity;
        bool sandbox;
        std::shared_ptr<AndroidProxy> listener;
    };

    static std::shared_ptr<PaymentLibraryStandIn> Create();
    // The newest instance, or null when none was constructed.
    static std::shared_ptr<PaymentLibraryStandIn> Latest();
    static int InstanceCount();

    PaymentLibraryStandIn() : AndroidInstance(AndroidClassName) {}

    // "Init"(activity, boxed boolean, listener) and "Pay"(order address).
    AndroidValue Call(const std::string& method, const std::vector<AndroidValue>& args) override;

    std::vector<InitCall> Inits() const;
    std::vector<std::string> Orders() const;

    // Calls the listener's OnPayFinish(code, result) from a library thread and waits
    // until it returns; false when no listener was given yet. Returns that thread's id.
    bool ReportResult(int code, const std::string& result, std::thread::id* reportedFrom = nullptr);

    static void InternalReset();

private:
    mutable std::mutex m_Mutex;
    RecentCalls<InitCall> m_Inits;
    RecentCalls<std::string> m_Orders;
};

}  // namespace Engine
