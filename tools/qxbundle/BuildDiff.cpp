/*
 * Compares two builds by their bundle manifests and works out what devices would have to download.
 * Read loads one build into memory, Compare sorts each bundle into added, changed, removed or kept
 * and sums the sizes, and the Print methods format that result without changing it. Two download
 * figures are kept apart: an update from the old build, and a first start of the new package. The
 * second needs the MD5 table beside the new manifest and stays unset without it.
 */
#include "tools/qxbundle/BuildDiff.h"

#include "framework/config/GameConfig.h"
#include "framework/resource/AssetBundleMD5.h"
#include "framework/resource/BinaryReader.h"
#include "framework/resource/MasterManifest.h"
#include "tools/qxbundle/BuildError.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iomanip>
#include <sstream>

namespace QXTools {

namespace fs = std::filesystem;
using QXGame::Config::GameConfig;
using namespace QXGame::Resource;

namespace {
std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    if (!in) throw BuildError("can not read " + p.string());
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string Describe(const ByteCount& c) {
    return std::to_string(c.count) + (c.count == 1 ? " bundle, " : " bundles, ") + HumanBytes(c.bytes);
}
}  // namespace

// Sizes below 1024 print as whole bytes; larger ones are divided until they drop under 1024 or
// reach TiB. For 5242880 the steps are 5120, then 5, which prints "5.0 MiB".
std::string HumanBytes(int64_t bytes) {
    if (bytes < 1024) return std::to_string(bytes) + " B";
    static const char* units[] = {"KiB", "MiB", "GiB", "TiB"};
    double v = static_cast<double>(bytes);
    // Starts one before the first unit. The early return above guarantees at least one pass of the
    // loop, so the index is valid when it is used.
    int u = -1;
    while (v >= 1024 && u < 3) {
        v /= 1024;
        ++u;
    }
    char text[32];
    std::snprintf(text, sizeof text, "%.1f %s", v, units[u]);
    return text;
}

// Accepts either a build output folder, where the manifest sits at a fixed place, or the path of a
// manifest file itself. A missing MD5 table is allowed, but one that can not be parsed is an
// error.
BuildContent BuildContent::Read(const fs::path& path) {
    fs::path manifestFile = path;
    if (fs::is_directory(path)) {
        manifestFile = path / "package" / "StreamingAssets" / GameConfig::MasterManifestName();
        if (!fs::exists(manifestFile)) throw BuildError(path.string() + " is not a build output: it has no package/StreamingAssets/MasterManifest");
    }
    BuildContent content;
    content.source = path.string();
    BinaryReader reader(ReadFile(manifestFile));
    MasterManifest manifest;
    if (!manifest.Deserialize(reader)) throw BuildError(manifestFile.string() + " is not a readable bundle manifest");
    // Keyed by name, so if a manifest lists a name twice the later record replaces the earlier
    // one.
    for (auto& l : manifest.AssetBundleList) content.bundles[l->Name] = {l->Size, l->MD5};
    const fs::path table = manifestFile.parent_path() / GameConfig::MD5FileName();
    if (fs::exists(table)) {
        BinaryReader tableReader(ReadFile(table));
        AssetBundleMD5 md5;
        if (!md5.Deserialize(tableReader)) throw BuildError(table.string() + " is not a readable bundle MD5 table");
        // Set as soon as the table is readable, even if no name matches. Compare relies on the
        // difference: an empty map means the package holds none of the bundles, an unset one means
        // that is not known.
        content.packageMd5.emplace();
        for (auto& [name, value] : content.bundles)
            if (auto v = md5.Get(name)) (*content.packageMd5)[name] = *v;
    }
    return content;
}

// Example: the old build has A (10 bytes) and B (20); the new one has the same A, a B with another
// MD5 (25) and a new C (5). A is kept, B changed and C added, so the update is 30 of 40 bytes. If
// the package table matches A and B, a fresh install downloads only the 5 bytes of C.
BuildDiff BuildDiff::Compare(const BuildContent& o, const BuildContent& n) {
    BuildDiff d;
    d.m_Old = o.source;
    d.m_New = n.source;
    // Indexing creates a zero entry for each kind, so PrintJson, which walks this map, also writes
    // the kinds that did not occur.
    for (auto kind : {BundleChangeKind::Added, BundleChangeKind::Changed, BundleChangeKind::Removed, BundleChangeKind::Kept}) d.m_Counts[kind];
    for (auto& [name, rec] : n.bundles) {
        d.m_Total.Add(rec.size);
        auto was = o.bundles.find(name);
        BundleChange c{name, BundleChangeKind::Added, 0, rec.size};
        if (was != o.bundles.end()) {
            c.oldSize = was->second.size;
            // The MD5 alone decides; a difference in size is not looked at.
            c.kind = was->second.md5 == rec.md5 ? BundleChangeKind::Kept : BundleChangeKind::Changed;
        }
        d.m_Counts[c.kind].Add(rec.size);
        if (c.kind != BundleChangeKind::Kept) d.m_Update.Add(rec.size);
        d.m_Bundles.push_back(c);
    }
    // Removed bundles count under their old size and enter neither the update nor the total, which
    // describe the new build.
    for (auto& [name, rec] : o.bundles)
        if (!n.bundles.count(name)) {
            d.m_Bundles.push_back({name, BundleChangeKind::Removed, rec.size, 0});
            d.m_Counts[BundleChangeKind::Removed].Add(rec.size);
        }
    // The removed bundles were appended after those of the new build, so sorting is what puts both
    // into one list by name.
    std::sort(d.m_Bundles.begin(), d.m_Bundles.end(), [](auto& a, auto& b) { return a.name < b.name; });
    if (n.packageMd5) {
        d.m_FreshInstall.emplace();
        for (auto& [name, rec] : n.bundles) {
            auto held = n.packageMd5->find(name);
            // A bundle is downloaded when the package lacks it or holds it with a different MD5
            // than the manifest asks for.
            if (held == n.packageMd5->end() || held->second != rec.md5) d.m_FreshInstall->Add(rec.size);
        }
    }
    return d;
}

const char* BuildDiff::KindName(BundleChangeKind kind) {
    switch (kind) {
        case BundleChangeKind::Added: return "added";
        case BundleChangeKind::Changed: return "changed";
        case BundleChangeKind::Removed: return "removed";
        case BundleChangeKind::Kept: return "kept";
    }
    // Reached only by a value that is none of the enumerators.
    return "?";
}

void BuildDiff::PrintShort(std::ostream& out) const {
    out << "  " << Count(BundleChangeKind::Changed).count << " changed, " << Count(BundleChangeKind::Added).count << " added, "
        << Count(BundleChangeKind::Removed).count << " removed, " << Count(BundleChangeKind::Kept).count << " kept\n";
    out << "  a device on the old build downloads " << Describe(m_Update) << " of " << HumanBytes(m_Total.bytes) << "\n";
}

void BuildDiff::PrintText(std::ostream& out) const {
    out << "from " << m_Old << "\n  to " << m_New << "\n";
    // The longest name is measured first so that the size column lines up; the two extra spaces
    // keep it apart from the names.
    size_t width = 0;
    for (auto& b : m_Bundles) width = std::max(width, b.name.size());
    for (auto& b : m_Bundles) {
        // setw applies to the next item only, so each column sets its own. Width 8 leaves one
        // space after "changed" and "removed", the longest kind names.
        out << "  " << std::left << std::setw(8) << KindName(b.kind) << std::setw(static_cast<int>(width) + 2) << b.name;
        switch (b.kind) {
            case BundleChangeKind::Added: out << HumanBytes(b.newSize); break;
            case BundleChangeKind::Removed: out << HumanBytes(b.oldSize); break;
            case BundleChangeKind::Kept: out << HumanBytes(b.newSize); break;
            case BundleChangeKind::Changed: out << HumanBytes(b.oldSize) << " -> " << HumanBytes(b.newSize); break;
        }
        out << "\n";
    }
    for (auto kind : {BundleChangeKind::Changed, BundleChangeKind::Added, BundleChangeKind::Removed, BundleChangeKind::Kept})
        out << std::left << std::setw(8) << KindName(kind) << Describe(Count(kind)) << "\n";
    out << "a device on the old build downloads " << Describe(m_Update) << " (of " << m_Total.count << " bundles, "
        << HumanBytes(m_Total.bytes) << ")\n";
    if (m_FreshInstall) out << "a fresh install of the new package downloads " << Describe(*m_FreshInstall) << " on its first start\n";
    else out << "a fresh install of the new package: not known (no AssetBundleMD5 beside the new manifest)\n";
}

void BuildDiff::PrintJson(std::ostream& out) const {
    using nlohmann::json;
    auto count = [](const ByteCount& c) { return json{{"bundles", c.count}, {"bytes", c.bytes}}; };
    json bundles = json::array();
    for (auto& b : m_Bundles) {
        json e{{"name", b.name}, {"status", KindName(b.kind)}};
        // A side on which the bundle does not exist is left out, not written as 0, so a reader can
        // tell absent from empty.
        if (b.kind != BundleChangeKind::Added) e["oldSize"] = b.oldSize;
        if (b.kind != BundleChangeKind::Removed) e["newSize"] = b.newSize;
        bundles.push_back(e);
    }
    json doc{{"old", m_Old}, {"new", m_New}, {"bundles", bundles}, {"update", count(m_Update)}, {"total", count(m_Total)}};
    for (auto& [kind, c] : m_Counts) doc[KindName(kind)] = count(c);
    // Null means that the download size is not known; a count of zero means that the package
    // already holds everything.
    doc["freshInstall"] = m_FreshInstall ? count(*m_FreshInstall) : json(nullptr);
    out << doc.dump(2) << "\n";
}

}  // namespace QXTools
