#pragma once
// Facts about the device: from the host by default, or from a JSON device profile so
// that tests and the player can be any phone. A profile may also set the application
// facts (platform, language, reachability, version).
//   {"platform": "Android", "model": "Pixel 7", "deviceUniqueIdentifier": "...",
//    "processorCount": 8, "processorFrequency": 2850, "systemMemorySize": 8192,
//    "graphicsMemorySize": 2048, "screenWidth": 1080, "screenHeight": 2400,
//    "safeArea": [0, 90, 1080, 2220], "systemLanguage": "ChineseSimplified",
//    "internetReachability": "ReachableViaCarrierDataNetwork",
//    "permissions": {"android.permission.READ_PHONE_STATE": true}}
#include "engine/core/Math.h"

#include <nlohmann/json.hpp>

#include <map>
#include <string>

namespace Engine {

struct DeviceFacts {
    std::string deviceModel;
    std::string deviceName;
    std::string deviceUniqueIdentifier;
    std::string operatingSystem;
    int processorCount = 1;
    int processorFrequency = 0;   // MHz
    int systemMemorySize = 0;     // MiB
    int graphicsMemorySize = 0;   // MiB
    int screenWidth = 1080;
    int screenHeight = 2160;
    float dpi = 440;
    Rect safeArea{0, 0, 1080, 2160};
    std::map<std::string, bool> permissions;
};

class Device {
public:
    static const DeviceFacts& Facts();
    static DeviceFacts& MutableFacts();
    // Reads the host's facts, then applies package.json (version, identifier, its "device" section) and the given profile, if any.
    static void LoadForPlayer(const std::string& packagePath, const std::string& profilePath);
    // Applies a profile document; false (with a log line) when it is not an object.
    static bool ApplyProfile(const nlohmann::json& profile);
    static bool ApplyProfileFile(const std::string& path);
    static void ReadHost();

    // Android runtime permissions.
    static bool HasUserAuthorizedPermission(const std::string& permission);
    static void RequestUserPermission(const std::string& permission);
    // What RequestUserPermission answers (a person's choice on a phone).
    static void SetPermissionAnswer(bool grant);
};

// Screen size and safe area as the engine reports them.
class Screen {
public:
    static int Width() { return Device::Facts().screenWidth; }
    static int Height() { return Device::Facts().screenHeight; }
    static float Dpi() { return Device::Facts().dpi; }
    static Rect SafeArea() { return Device::Facts().safeArea; }
};

}  // namespace Engine
