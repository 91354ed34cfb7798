#pragma once
// The content folder: assets under Assets/ and the layout file "bundles.json" that
// assigns them to bundles:
//   {"compress": true,
//    "bundles": [{"name": "ui/main.bundle", "assets": ["Assets/UI/Main.prefab", "Assets/UI/Icons/*", "Assets/Lua/**"]}]}
// A pattern is an asset path, "folder/*" (files directly inside) or "folder/**" (all below).
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace QXTools {

class ContentLayout {
public:
    static constexpr const char* kLayoutFile = "bundles.json";
    // Throws BuildError for a missing or malformed layout, a bad bundle name or an asset
    // in two bundles. A pattern that names no asset is a warning (optional content).
    static ContentLayout Load(const std::filesystem::path& contentDir);

    // Asset path -> bundle name, for every assigned asset (sorted by path).
    const std::map<std::string, std::string>& Assignments() const { return m_Assignments; }
    // Bundle name -> its asset paths (sorted).
    std::map<std::string, std::vector<std::string>> Bundles() const;
    bool Compress() const { return m_Compress; }
    const std::vector<std::string>& Warnings() const { return m_Warnings; }

    // Every asset file under Assets/, as "Assets/..." paths, sorted; sidecars and hidden files excluded.
    static std::vector<std::string> ListAssets(const std::filesystem::path& contentDir);

private:
    std::map<std::string, std::string> m_Assignments;
    std::vector<std::string> m_BundleNames;
    std::vector<std::string> m_Warnings;
    bool m_Compress = true;
};

}  // namespace QXTools
