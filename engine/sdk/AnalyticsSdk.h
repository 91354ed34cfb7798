#pragma once
// The analytics SDK stand-in: pre-initialisation, initialisation with a configuration
// and a completion callback, and the tracking of the six records. It keeps the recent
// calls so tests and the player can show what was sent. Events tracked before
// initialisation are kept as well, marked as such.
#include "engine/sdk/AnalyticsAdClickInfo.h"
#include "engine/sdk/AnalyticsAdShowInfo.h"
#include "engine/sdk/AnalyticsConfig.h"
#include "engine/sdk/AnalyticsLoginInfo.h"
#include "engine/sdk/AnalyticsOrderInfo.h"
#include "engine/sdk/AnalyticsPurchaseInfo.h"
#include "engine/sdk/AnalyticsRegisterInfo.h"

#include <string>
#include <vector>

namespace Engine {

class AnalyticsSdk {
public:
    struct InitCall {
        std::string appKey;
        AnalyticsConfig config;
    };
    template <class Info>
    struct Tracked {
        Info info;
        bool beforeInit;
    };

    static void PreInit(const std::string& appKey);
    // The completion callback runs on the main thread in a later frame with the
    // result code (0 unless the stand-in was told otherwise; -1 for an empty key).
    static void Init(const std::string& appKey, const AnalyticsConfig& config);
    static bool IsInitialized();

    static void TrackRegister(const AnalyticsRegisterInfo& info);
    static void TrackLogin(const AnalyticsLoginInfo& info);
    static void TrackOrder(const AnalyticsOrderInfo& info);
    static void TrackPurchase(const AnalyticsPurchaseInfo& info);
    static void TrackAdShow(const AnalyticsAdShowInfo& info);
    static void TrackAdClick(const AnalyticsAdClickInfo& info);

    static std::vector<std::string> PreInitCalls();
    static std::vector<InitCall> InitCalls();
    static std::vector<Tracked<AnalyticsRegisterInfo>> Registers();
    static std::vector<Tracked<AnalyticsLoginInfo>> Logins();
    static std::vector<Tracked<AnalyticsOrderInfo>> Orders();
    static std::vector<Tracked<AnalyticsPurchaseInfo>> Purchases();
    static std::vector<Tracked<AnalyticsAdShowInfo>> AdShows();
    static std::vector<Tracked<AnalyticsAdClickInfo>> AdClicks();

    static void SetInitResultCode(int code);
    static void InternalReset();
};

}  // namespace Engine
