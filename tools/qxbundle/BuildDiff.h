#pragma once
// `qxbundle diff OLD NEW`: what a patch from one build to another costs the devices.
// OLD and NEW are build output folders or MasterManifest files. A device whose content
// is OLD downloads every bundle of NEW whose MD5 (of the file as served) differs from
// OLD's or that OLD lacks; a fresh install of NEW's package downloads, on its first
// start, the bundles of NEW that its package table (AssetBundleMD5) does not hold in
// that version.
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace QXTools {

struct BundleRecord {
    int64_t size = 0;
    std::string md5;
};

struct BuildContent {
    std::string source;                            // the folder or file it was read from
    std::map<std::string, BundleRecord> bundles;   // by bundle name
    std::optional<std::map<std::string, std::string>> packageMd5;  // the package's table, when known

    // An output folder (its package side) or a MasterManifest file, with the
    // AssetBundleMD5 beside it when there is one. Throws BuildError.
    static BuildContent Read(const std::filesystem::path& path);
};

enum class BundleChangeKind { Added, Changed, Removed, Kept };

struct BundleChange {
    std::string name;
    BundleChangeKind kind;
    int64_t oldSize = 0, newSize = 0;
};

struct ByteCount {
    int count = 0;
    int64_t bytes = 0;
    void Add(int64_t size) {
        ++count;
        bytes += size;
    }
};

class BuildDiff {
public:
    static BuildDiff Compare(const BuildContent& oldContent, const BuildContent& newContent);

    const std::vector<BundleChange>& Bundles() const { return m_Bundles; }  // by name
    const ByteCount& Count(BundleChangeKind kind) const { return m_Counts.at(kind); }
    // What a device on OLD downloads: the added and changed bundles, at NEW's sizes.
    const ByteCount& Update() const { return m_Update; }
    // Every bundle of NEW.
    const ByteCount& Total() const { return m_Total; }
    // What a fresh install of NEW's package downloads first; empty when its table is unknown.
    const std::optional<ByteCount>& FreshInstall() const { return m_FreshInstall; }

    void PrintText(std::ostream& out) const;
    void PrintJson(std::ostream& out) const;
    // The few lines a build ends with: counts and the download of a device on the previous build.
    void PrintShort(std::ostream& out) const;

    static const char* KindName(BundleChangeKind kind);

private:
    std::string m_Old, m_New;
    std::vector<BundleChange> m_Bundles;
    std::map<BundleChangeKind, ByteCount> m_Counts;
    ByteCount m_Update, m_Total;
    std::optional<ByteCount> m_FreshInstall;
};

// "1.4 MB" style sizes for people; exact byte counts stay in the JSON.
std::string HumanBytes(int64_t bytes);

}  // namespace QXTools
