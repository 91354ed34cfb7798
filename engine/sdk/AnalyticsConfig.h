#pragma once
// Configuration of the analytics SDK's initialisation. Options not set stay empty.
#include <functional>
#include <string>

namespace Engine {

struct AnalyticsConfig {
    bool logEnabled = false;
    bool debugMode = false;
    std::string channelId;
    std::string oaid;
    bool autoTrackAppLifecycle = false;
    // Called by the SDK once initialisation has completed, with its result code.
    std::function<void(int)> initCallback;
};

}  // namespace Engine
