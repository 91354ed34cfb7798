#include "framework/patch/UnreadableBundles.h"

#include "engine/bundle/AssetBundle.h"
#include "engine/core/Debug.h"
#include "engine/platform/SettingsStore.h"
#include "framework/config/GameConfig.h"
#include "framework/config/PatchSetting.h"

#include <nlohmann/json.hpp>

namespace QXGame::Patch {

void UnreadableBundles::Listen() { Engine::AssetBundle::SetUnreadableListener(&UnreadableBundles::Report); }

void UnreadableBundles::Report(const std::string& path, const std::string& reason) {
    const std::string folder = Config::PatchSetting::Instance().PatchFullPath() + "/" + Config::GameConfig::AssetBundleFolder + "/";
    if (path.size() <= folder.size() || path.compare(0, folder.size(), folder) != 0) return;
    const std::string name = path.substr(folder.size());
    std::set<std::string> names = Names();
    if (!names.insert(name).second) return;
    Engine::SettingsStore::SetString(StoreKey, nlohmann::json(names).dump());
    Engine::SettingsStore::Save();
    Engine::Debug::LogWarning("The AssetBundle " + name + " of the patch folder can not be read (" + reason + "); the next start checks it");
}

std::set<std::string> UnreadableBundles::Names() {
    std::set<std::string> names;
    const nlohmann::json stored = nlohmann::json::parse(Engine::SettingsStore::GetString(StoreKey, "[]"), nullptr, false);
    if (!stored.is_array()) return names;
    for (const auto& n : stored)
        if (n.is_string()) names.insert(n.get<std::string>());
    return names;
}

void UnreadableBundles::Clear() {
    if (!Engine::SettingsStore::HasKey(StoreKey)) return;
    Engine::SettingsStore::DeleteKey(StoreKey);
    Engine::SettingsStore::Save();
}

}  // namespace QXGame::Patch
