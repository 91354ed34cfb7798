#pragma once
// The analytics SDK's login record.
#include <map>
#include <string>

namespace Engine {

struct AnalyticsLoginInfo {
    std::string login_type;
    std::map<std::string, std::string> custom_params;
};

}  // namespace Engine
