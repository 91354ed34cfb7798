#pragma once
// Writes a minimal installed package: a boot scene holding the launcher with its
// global configuration, plus whatever the test adds.
#include "support/PlayerFixture.h"

#include <nlohmann/json.hpp>

#include <string>

namespace QXTest {

inline nlohmann::json LauncherObject(const nlohmann::json& launcherFields = nlohmann::json::object()) {
    nlohmann::json fields = launcherFields;
    if (!fields.contains("globalConfig")) fields["globalConfig"] = {{"asset", "GlobalConfig"}, {"type", "GlobalConfig"}};
    return {{"name", "GameLauncher"},
            {"components", {{{"type", "Transform"}}, {{"type", "GameLauncher"}, {"fields", fields}}}}};
}

inline void WriteBootPackage(const TempDir& package, const nlohmann::json& globalConfigFields,
                             const nlohmann::json& extraRoots = nlohmann::json::array(),
                             const nlohmann::json& launcherFields = nlohmann::json::object()) {
    nlohmann::json objects = nlohmann::json::array({LauncherObject(launcherFields)});
    for (auto& root : extraRoots) objects.push_back(root);
    package.Write("Scenes/BuildSettings.json", R"({"scenes": ["Boot"]})");
    package.Write("Scenes/Boot.json", nlohmann::json({{"name", "Boot"}, {"objects", objects}}).dump());
    package.Write("Resources/GlobalConfig.json",
                  nlohmann::json({{"type", "GlobalConfig"}, {"fields", globalConfigFields}}).dump());
}

}  // namespace QXTest
