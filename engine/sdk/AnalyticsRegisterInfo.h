#pragma once
// The analytics SDK's registration record.
#include <map>
#include <string>

namespace Engine {

struct AnalyticsRegisterInfo {
    std::string register_type;
    std::map<std::string, std::string> custom_params;
};

}  // namespace Engine
