#pragma once
// Initialisation options of the TapTap SDK stand-in. Fields a caller does not set
// keep the SDK's own defaults below.
#include <string>

namespace Engine {

struct TapTapOptions {
    std::string clientId;
    std::string clientToken;
    std::string region = "CN";
    bool enableLog = true;
    std::string channel;
    std::string gameVersion;
    bool autoIAPEventEnabled = true;
    std::string propertiesJson;
};

}  // namespace Engine
