#include "engine/sdk/AnalyticsSdk.h"

#include "engine/runtime/MainThread.h"
#include "engine/sdk/RecentCalls.h"

#include <mutex>

namespace Engine {

namespace {
struct AnalyticsState {
    std::mutex mutex;
    bool initialized = false;
    int initResultCode = 0;
    RecentCalls<std::string> preInits;
    RecentCalls<AnalyticsSdk::InitCall> inits;
    RecentCalls<AnalyticsSdk::Tracked<AnalyticsRegisterInfo>> registers;
    RecentCalls<AnalyticsSdk::Tracked<AnalyticsLoginInfo>> logins;
    RecentCalls<AnalyticsSdk::Tracked<AnalyticsOrderInfo>> orders;
    RecentCalls<AnalyticsSdk::Tracked<AnalyticsPurchaseInfo>> purchases;
    RecentCalls<AnalyticsSdk::Tracked<AnalyticsAdShowInfo>> adShows;
    RecentCalls<AnalyticsSdk::Tracked<AnalyticsAdClickInfo>> adClicks;
};
AnalyticsState& State() {
    static AnalyticsState s;
    return s;
}

template <class Info>
void Track(RecentCalls<AnalyticsSdk::Tracked<Info>> AnalyticsState::*list, const Info& info) {
    AnalyticsState& s = State();
    std::lock_guard<std::mutex> hold(s.mutex);
    (s.*list).Add({info, !s.initialized});
}

template <class T>
std::vector<T> Copy(RecentCalls<T> AnalyticsState::*list) {
    std::lock_guard<std::mutex> hold(State().mutex);
    return (State().*list).Snapshot();
}
}  // namespace

void AnalyticsSdk::PreInit(const std::string& appKey) {
    std::lock_guard<std::mutex> hold(State().mutex);
    State().preInits.Add(appKey);
}

void AnalyticsSdk::Init(const std::string& appKey, const AnalyticsConfig& config) {
    int code;
    {
        std::lock_guard<std::mutex> hold(State().mutex);
        State().inits.Add({appKey, config});
        code = appKey.empty() ? -1 : State().initResultCode;
        State().initialized = code == 0;
    }
    if (config.initCallback) {
        auto callback = config.initCallback;
        MainThread::Post([callback, code] { callback(code); });
    }
}

bool AnalyticsSdk::IsInitialized() {
    std::lock_guard<std::mutex> hold(State().mutex);
    return State().initialized;
}

void AnalyticsSdk::TrackRegister(const AnalyticsRegisterInfo& info) { Track(&AnalyticsState::registers, info); }
void AnalyticsSdk::TrackLogin(const AnalyticsLoginInfo& info) { Track(&AnalyticsState::logins, info); }
void AnalyticsSdk::TrackOrder(const AnalyticsOrderInfo& info) { Track(&AnalyticsState::orders, info); }
void AnalyticsSdk::TrackPurchase(const AnalyticsPurchaseInfo& info) { Track(&AnalyticsState::purchases, info); }
void AnalyticsSdk::TrackAdShow(const AnalyticsAdShowInfo& info) { Track(&AnalyticsState::adShows, info); }
void AnalyticsSdk::TrackAdClick(const AnalyticsAdClickInfo& info) { Track(&AnalyticsState::adClicks, info); }

std::vector<std::string> AnalyticsSdk::PreInitCalls() { return Copy(&AnalyticsState::preInits); }
std::vector<AnalyticsSdk::InitCall> AnalyticsSdk::InitCalls() { return Copy(&AnalyticsState::inits); }
std::vector<AnalyticsSdk::Tracked<AnalyticsRegisterInfo>> AnalyticsSdk::Registers() { return Copy(&AnalyticsState::registers); }
std::vector<AnalyticsSdk::Tracked<AnalyticsLoginInfo>> AnalyticsSdk::Logins() { return Copy(&AnalyticsState::logins); }
std::vector<AnalyticsSdk::Tracked<AnalyticsOrderInfo>> AnalyticsSdk::Orders() { return Copy(&AnalyticsState::orders); }
std::vector<AnalyticsSdk::Tracked<AnalyticsPurchaseInfo>> AnalyticsSdk::Purchases() { return Copy(&AnalyticsState::purchases); }
std::vector<AnalyticsSdk::Tracked<AnalyticsAdShowInfo>> AnalyticsSdk::AdShows() { return Copy(&AnalyticsState::adShows); }
std::vector<AnalyticsSdk::Tracked<AnalyticsAdClickInfo>> AnalyticsSdk::AdClicks() { return Copy(&AnalyticsState::adClicks); }

void AnalyticsSdk::SetInitResultCode(int code) {
    std::lock_guard<std::mutex> hold(State().mutex);
    State().initResultCode = code;
}

void AnalyticsSdk::InternalReset() {
    std::lock_guard<std::mutex> hold(State().mutex);
    AnalyticsState& s = State();
    s.initialized = false;
    s.initResultCode = 0;
    s.preInits.Clear();
    s.inits.Clear();
    s.registers.Clear();
    s.logins.Clear();
    s.orders.Clear();
    s.purchases.Clear();
    s.adShows.Clear();
    s.adClicks.Clear();
}

}  // namespace Engine
