#pragma once
// The analytics SDK's in-app purchase record.
#include "engine/sdk/AnalyticsPayStatus.h"

#include <map>
#include <string>

namespace Engine {

struct AnalyticsPurchaseInfo {
    std::string product_name;
    std::string product_id;
    int product_num = 0;
    std::string currency_type;
    std::string order_id;
    std::string payment_type;
    AnalyticsPayStatus paystatus{};  // no status until one is set
    double pay_amount = 0;
    std::map<std::string, std::string> custom_params;
};

}  // namespace Engine
