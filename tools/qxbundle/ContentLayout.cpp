/*
 * Turns the layout file and the files found under Assets/ into a table from asset path to bundle
 * name. Load lists the assets once through ListAssets and expands each pattern against that list
 * with ForEachMatch, whose binary search depends on the list being sorted. A bad bundle name or an
 * asset claimed by two bundles ends the load, while a pattern without a match only leaves a
 * warning. Bundles turns the finished table around, from bundle to assets.
 */
#include "tools/qxbundle/ContentLayout.h"

#include "engine/core/JsonLimits.h"
#include "framework/config/GameConfig.h"
#include "framework/resource/BundleName.h"
#include "tools/qxbundle/BuildError.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <set>

namespace QXTools {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {
// The sorted assets a pattern names: an asset path, "folder/*" (files directly inside)
// or "folder/**" (all below). Each folder's assets are one run of the sorted list, so a
// pattern costs a binary search and its own matches, not a pass over every asset.
template <class Visit>
void ForEachMatch(const std::string& pattern, const std::vector<std::string>& sorted, Visit visit) {
    auto ends = [&](const char* suffix) {
        size_t n = std::char_traits<char>::length(suffix);
        return pattern.size() >= n && pattern.compare(pattern.size() - n, n, suffix) == 0;
    };
    const bool all = ends("/**"), direct = !all && ends("/*");
    if (!all && !direct) {
        auto it = std::lower_bound(sorted.begin(), sorted.end(), pattern);
        if (it != sorted.end() && *it == pattern) visit(*it);
        return;
    }
    const std::string folder = pattern.substr(0, pattern.size() - (all ? 2 : 1));
    for (auto it = std::lower_bound(sorted.begin(), sorted.end(), folder); it != sorted.end() && it->compare(0, folder.size(), folder) == 0; ++it)
        if (all || it->find('/', folder.size()) == std::string::npos) visit(*it);
}
}  // namespace

std::vector<std::string> ContentLayout::ListAssets(const fs::path& contentDir) {
    std::vector<std::string> out;
    fs::path assets = contentDir / "Assets";
    if (!fs::is_directory(assets)) throw BuildError("the content folder has no Assets folder: " + assets.string());
    for (auto it = fs::recursive_directory_iterator(assets); it != fs::recursive_directory_iterator(); ++it) {
        std::string file = it->path().filename().string();
        // A hidden folder is pruned whole: skipping only its own entry would still let the walk go
        // down into it.
        if (!file.empty() && file[0] == '.') {
            if (it->is_directory()) it.disable_recursion_pending();
            continue;
        }
        if (!it->is_regular_file()) continue;
        auto ends = [&](const std::string& s) { return file.size() >= s.size() && file.compare(file.size() - s.size(), s.size(), s) == 0; };
        // Sidecars never enter the list, so a pattern can't assign one, not even by its full path.
        if (ends(".meta") || ends(".sprites.json")) continue;
        // By name, below Assets/ as the walk found it: an asset is named by where it lies,
        // and resolving every path on the disk costs a lookup per folder of it.
        out.push_back("Assets/" + it->path().lexically_relative(assets).generic_string());
    }
    // The file system gives entries in no fixed order; sorting makes the result repeatable and is
    // what ForEachMatch needs.
    std::sort(out.begin(), out.end());
    return out;
}

ContentLayout ContentLayout::Load(const fs::path& contentDir) {
    fs::path file = contentDir / kLayoutFile;
    std::ifstream in(file);
    if (!in) throw BuildError("the content folder has no layout file " + file.string());
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    json doc;
    if (!Engine::ParseJsonLimited(text, doc) || !doc.is_object() || !doc.contains("bundles") || !doc["bundles"].is_array())
        throw BuildError(file.string() + " is not a layout: it needs a \"bundles\" list");
    ContentLayout layout;
    layout.m_Compress = doc.value("compress", true);
    std::vector<std::string> assets = ListAssets(contentDir);
    const std::string reserved1 = QXGame::Config::GameConfig::AssetMapBundleName + ".bundle";
    std::set<std::string> seenNames;
    for (auto& b : doc["bundles"]) {
        if (!b.is_object() || !b.contains("name") || !b["name"].is_string() || !b.contains("assets") || !b["assets"].is_array())
            throw BuildError("every bundle of the layout needs a \"name\" and an \"assets\" list");
        std::string name = b["name"].get<std::string>();
        // ".bundle" is 7 characters long, so at least one more must stand before it: "a.bundle"
        // passes, ".bundle" alone does not.
        if (!QXGame::Resource::IsSafeBundleName(name) || name.size() <= 7 || name.compare(name.size() - 7, 7, ".bundle") != 0)
            throw BuildError("bundle name '" + name + "' must be a relative name ending in .bundle");
        if (name == reserved1 || name == QXGame::Config::GameConfig::AssetBundleFolder) throw BuildError("bundle name '" + name + "' is reserved for the build");
        if (!seenNames.insert(name).second) throw BuildError("bundle '" + name + "' appears twice in the layout");
        layout.m_BundleNames.push_back(name);
        for (auto& p : b["assets"]) {
            if (!p.is_string()) throw BuildError("bundle '" + name + "' lists an asset pattern that is not text");
            std::string pattern = p.get<std::string>();
            bool any = false;
            // The flag is set before the assignment is tried, so a pattern whose assets were all
            // assigned earlier to the same bundle gives no warning.
            ForEachMatch(pattern, assets, [&](const std::string& a) {
                any = true;
                auto [it, added] = layout.m_Assignments.emplace(a, name);
                if (!added && it->second != name) throw BuildError("asset " + a + " is in two bundles: " + it->second + " and " + name);
            });
            if (!any) layout.m_Warnings.push_back("pattern '" + pattern + "' of bundle '" + name + "' names no asset");
        }
    }
    return layout;
}

std::map<std::string, std::vector<std::string>> ContentLayout::Bundles() const {
    std::map<std::string, std::vector<std::string>> out;
    // Creates an entry for each listed bundle first, so one whose patterns matched nothing still
    // appears, with an empty list.
    for (auto& n : m_BundleNames) out[n];
    for (auto& [asset, bundle] : m_Assignments) out[bundle].push_back(asset);
    return out;
}

}  // namespace QXTools
