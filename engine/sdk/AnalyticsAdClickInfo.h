#pragma once
// The analytics SDK's ad click record.
#include <map>
#include <string>

namespace Engine {

struct AnalyticsAdClickInfo {
    std::string ad_platform;
    int ad_type = 0;
    std::string ad_id;
    std::string mediation_platform;
    std::map<std::string, std::string> custom_params;
};

}  // namespace Engine
