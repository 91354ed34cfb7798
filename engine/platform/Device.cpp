#include "engine/platform/Device.h"

#include "engine/core/JsonLimits.h"
#include "engine/core/Debug.h"
#include "engine/core/TypeRegistry.h"
#include "engine/platform/Application.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace Engine {

using nlohmann::json;

namespace {
DeviceFacts g_Facts;
bool g_PermissionAnswer = true;

std::string ReadFirstLine(const std::string& path) {
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    return line;
}

template <class E>
bool ParseEnum(const json& j, const char* enumName, E& out) {
    if (j.is_number_integer()) {
        out = static_cast<E>(j.get<int>());
        return true;
    }
    if (!j.is_string()) return false;
    if (auto v = TypeRegistry::Get().EnumValue(enumName, j.get<std::string>())) {
        out = static_cast<E>(*v);
        return true;
    }
    return false;
}

struct EnumTables {
    EnumTables() {
        auto& r = TypeRegistry::Get();
        r.RegisterEnum("RuntimePlatform", {{"OSXEditor", 0}, {"OSXPlayer", 1}, {"WindowsPlayer", 2}, {"WindowsEditor", 7},
                                           {"IPhonePlayer", 8}, {"Android", 11}, {"LinuxPlayer", 13}, {"LinuxEditor", 16},
                                           {"WebGLPlayer", 17}});
        r.RegisterEnum("NetworkReachability", {{"NotReachable", 0}, {"ReachableViaCarrierDataNetwork", 1}, {"ReachableViaLocalAreaNetwork", 2}});
        r.RegisterEnum("SystemLanguage",
                       {{"Afrikaans", 0}, {"Arabic", 1}, {"Basque", 2}, {"Belarusian", 3}, {"Bulgarian", 4}, {"Catalan", 5},
                        {"Chinese", 6}, {"Czech", 7}, {"Danish", 8}, {"Dutch", 9}, {"English", 10}, {"Estonian", 11},
                        {"Faroese", 12}, {"Finnish", 13}, {"French", 14}, {"German", 15}, {"Greek", 16}, {"Hebrew", 17},
                        {"Hungarian", 18}, {"Icelandic", 19}, {"Indonesian", 20}, {"Italian", 21}, {"Japanese", 22},
                        {"Korean", 23}, {"Latvian", 24}, {"Lithuanian", 25}, {"Norwegian", 26}, {"Polish", 27},
                        {"Portuguese", 28}, {"Romanian", 29}, {"Russian", 30}, {"SerboCroatian", 31}, {"Slovak", 32},
                        {"Slovenian", 33}, {"Spanish", 34}, {"Swedish", 35}, {"Thai", 36}, {"Turkish", 37},
                        {"Ukrainian", 38}, {"Vietnamese", 39}, {"ChineseSimplified", 40}, {"ChineseTraditional", 41},
                        {"Hindi", 42}, {"Unknown", 43}});
    }
};
const EnumTables g_EnumTables;
}  // namespace

const DeviceFacts& Device::Facts() { return g_Facts; }
DeviceFacts& Device::MutableFacts() { return g_Facts; }

void Device::ReadHost() {
    DeviceFacts f;
    struct utsname u {};
    if (uname(&u) == 0) {
        f.operatingSystem = std::string(u.sysname) + " " + u.release;
        f.deviceName = u.nodename;
        f.deviceModel = std::string("PC ") + u.machine;
    }
    f.processorCount = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    long pages = sysconf(_SC_PHYS_PAGES), pageSize = sysconf(_SC_PAGE_SIZE);
    if (pages > 0 && pageSize > 0) f.systemMemorySize = static_cast<int>(static_cast<long long>(pages) * pageSize / (1024 * 1024));
    std::string khz = ReadFirstLine("/sys/devices/system/cpu/cpu0/cpufreq/cpuinfo_max_freq");
    if (!khz.empty()) f.processorFrequency = std::atoi(khz.c_str()) / 1000;
    if (f.processorFrequency == 0) {
        std::ifstream cpu("/proc/cpuinfo");
        std::string line;
        while (std::getline(cpu, line))
            if (line.rfind("cpu MHz", 0) == 0) {
                auto colon = line.find(':');
                if (colon != std::string::npos) f.processorFrequency = static_cast<int>(std::atof(line.c_str() + colon + 1));
                break;
            }
    }
    std::string id = ReadFirstLine("/etc/machine-id");
    f.deviceUniqueIdentifier = id.empty() ? "unknown-device" : id;
    g_Facts = f;
}

bool Device::ApplyProfile(const json& p) {
    if (!p.is_object()) {
        Debug::LogError("Device profile is not a JSON object");
        return false;
    }
    auto& f = g_Facts;
    auto& app = Application::InternalState();
    auto str = [&](const char* k, std::string& out) { if (p.contains(k) && p[k].is_string()) out = p[k].get<std::string>(); };
    auto num = [&](const char* k, int& out) { if (p.contains(k) && p[k].is_number()) out = static_cast<int>(p[k].get<double>()); };
    str("model", f.deviceModel);
    str("deviceModel", f.deviceModel);
    str("deviceName", f.deviceName);
    str("deviceUniqueIdentifier", f.deviceUniqueIdentifier);
    str("operatingSystem", f.operatingSystem);
    num("processorCount", f.processorCount);
    num("processorFrequency", f.processorFrequency);
    num("systemMemorySize", f.systemMemorySize);
    num("graphicsMemorySize", f.graphicsMemorySize);
    num("screenWidth", f.screenWidth);
    num("screenHeight", f.screenHeight);
    if (p.contains("dpi") && p["dpi"].is_number()) f.dpi = p["dpi"].get<float>();
    if (p.contains("safeArea") && p["safeArea"].is_array() && p["safeArea"].size() == 4) {
        auto& s = p["safeArea"];
        if (s[0].is_number() && s[1].is_number() && s[2].is_number() && s[3].is_number())
            f.safeArea = {s[0].get<float>(), s[1].get<float>(), s[2].get<float>(), s[3].get<float>()};
        else
            Debug::LogError("Device profile: safeArea needs four numbers");
    } else if (p.contains("screenWidth") || p.contains("screenHeight")) {
        f.safeArea = {0, 0, static_cast<float>(f.screenWidth), static_cast<float>(f.screenHeight)};
    }
    if (p.contains("permissions") && p["permissions"].is_object())
        for (auto& [k, v] : p["permissions"].items())
            if (v.is_boolean()) f.permissions[k] = v.get<bool>();
    if (p.contains("platform") && !ParseEnum(p["platform"], "RuntimePlatform", app.platform)) Debug::LogError("Device profile: unknown platform");
    if (p.contains("systemLanguage") && !ParseEnum(p["systemLanguage"], "SystemLanguage", app.language)) Debug::LogError("Device profile: unknown language");
    if (p.contains("internetReachability") && !ParseEnum(p["internetReachability"], "NetworkReachability", app.reachability))
        Debug::LogError("Device profile: unknown reachability");
    str("applicationVersion", app.version);
    str("identifier", app.identifier);
    return true;
}

bool Device::ApplyProfileFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Debug::LogError("Device profile not found: " + path);
        return false;
    }
    try {
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        json j;
        std::string why;
        if (!ParseJsonLimited(text, j, &why)) throw std::runtime_error(why);
        return ApplyProfile(j);
    } catch (const std::exception& e) {
        Debug::LogError("Device profile " + path + " is not valid JSON: " + e.what());
        return false;
    }
}

void Device::LoadForPlayer(const std::string& packagePath, const std::string& profilePath) {
    ReadHost();
    if (!packagePath.empty()) {
        std::filesystem::path pkg = std::filesystem::path(packagePath) / "package.json";
        std::error_code ec;
        if (std::filesystem::exists(pkg, ec)) {
            try {
                std::ifstream in(pkg, std::ios::binary);
                std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
                json j;
                std::string why;
                if (!ParseJsonLimited(text, j, &why)) throw std::runtime_error(why);
                auto& app = Application::InternalState();
                if (j.contains("version") && j["version"].is_string()) app.version = j["version"].get<std::string>();
                if (j.contains("identifier") && j["identifier"].is_string()) app.identifier = j["identifier"].get<std::string>();
                if (j.contains("productName") && j["productName"].is_string()) app.productName = j["productName"].get<std::string>();
                if (j.contains("device")) ApplyProfile(j["device"]);
            } catch (const std::exception& e) {
                Debug::LogError(std::string("package.json is unreadable: ") + e.what());
            }
        }
    }
    if (!profilePath.empty()) ApplyProfileFile(profilePath);
}

bool Device::HasUserAuthorizedPermission(const std::string& permission) {
    auto it = g_Facts.permissions.find(permission);
    return it != g_Facts.permissions.end() && it->second;
}

void Device::RequestUserPermission(const std::string& permission) { g_Facts.permissions[permission] = g_PermissionAnswer; }
void Device::SetPermissionAnswer(bool grant) { g_PermissionAnswer = grant; }

}  // namespace Engine
