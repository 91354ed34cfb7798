#pragma once
// The analytics SDK's order record.
#include <map>
#include <string>

namespace Engine {

struct AnalyticsOrderInfo {
    std::string order_id;
    double pay_amount = 0;
    std::string currency_type;
    std::string status;
    std::map<std::string, std::string> custom_params;
};

}  // namespace Engine
