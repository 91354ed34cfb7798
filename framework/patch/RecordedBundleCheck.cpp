/*
 * Holds each bundle the local table records against its manifest entry and its file on disk, and
 * returns those that cannot be used with a reason. Run walks the table, Problem judges one bundle
 * from the cheapest test to the dearest, and OpenedAtStart picks the bundles whose content is
 * hashed on every run. Bundles named in UnreadableBundles get that hash too, until Run empties the
 * list at its end.
 */
#include "framework/patch/RecordedBundleCheck.h"

#include "framework/patch/UnreadableBundles.h"

#include "framework/common/Utils.h"
#include "framework/config/BuildSetting.h"
#include "framework/config/GameConfig.h"
#include "framework/config/HotfixDllConfig.h"
#include "framework/resource/AssetBundleLoader.h"
#include "framework/resource/AssetBundleMD5.h"
#include "framework/resource/MasterManifest.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace QXGame::Patch {

namespace {
std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}
}  // namespace

bool RecordedBundleCheck::OpenedAtStart(const Resource::AssetBundleLoader& loader) {
    const auto& build = Config::BuildSetting::Instance();
    const std::string& name = loader.Name;
    if (name == Config::GameConfig::AssetBundleFolder || name == Config::GameConfig::AssetMapBundleName + build.abExtName ||
        name == build.LuaBundleName + build.abExtName)
        return true;
    const std::string lower = Lower(name);
    // A substring match, so prefixes and extensions around the dll name do not matter. Empty
    // entries are skipped because an empty string is found in every name, which would have every
    // bundle hashed.
    for (auto& dll : HotfixDllConfig::Instance().hotfixDllList)
        if (!dll.empty() && lower.find(Lower(dll)) != std::string::npos) return true;
    return false;
}

std::string RecordedBundleCheck::Problem(Resource::AssetBundleLoader& loader, const std::string& recordedMD5, bool hash) {
    if (Lower(recordedMD5) != Lower(loader.MD5)) return "recorded MD5 differs from the manifest";
    std::error_code ec;
    const std::string path = loader.PersistentDataPath();
    if (!std::filesystem::is_regular_file(path, ec)) return "file missing";
    const uint64_t size = std::filesystem::file_size(path, ec);
    // A file that vanishes after the test above sets ec and is reported here as a size difference.
    if (ec || size != static_cast<uint64_t>(loader.Size)) return "size differs from the manifest";
    // Hashing reads the whole file, so it comes last and only when asked for or needed at start.
    if ((hash || OpenedAtStart(loader)) && Lower(Utils::GetFileHash(path)) != Lower(loader.MD5)) return "content damaged";
    return {};
}

std::vector<RecordedBundleCheck::Finding> RecordedBundleCheck::Run(Resource::MasterManifest& manifest, const Resource::AssetBundleMD5& table) {
    std::vector<Finding> findings;
    const std::set<std::string> unreadable = UnreadableBundles::Names();
    for (auto& [name, md5] : table.Pairs().Pairs()) {
        auto it = manifest.AssetBundleMap.find(name);
        if (it == manifest.AssetBundleMap.end()) continue;  // not read from anywhere
        std::string problem = Problem(*it->second, md5, unreadable.count(name) != 0);
        if (!problem.empty()) findings.push_back({name, std::move(problem)});
    }
    // A damaged one leaves the table now; one that hashed right was readable after all.
    UnreadableBundles::Clear();
    return findings;
}

}  // namespace QXGame::Patch
