#pragma once
// The analytics SDK's ad impression record.
#include <map>
#include <string>

namespace Engine {

struct AnalyticsAdShowInfo {
    std::string ad_platform;
    std::string mediation_platform;
    std::string ad_id;
    int ad_type = 0;
    std::string currency_type;
    bool is_rendered = false;
    double ecpm = 0;
    std::map<std::string, std::string> custom_params;
};

}  // namespace Engine
