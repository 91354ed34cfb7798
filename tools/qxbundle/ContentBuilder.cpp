#include "tools/qxbundle/ContentBuilder.h"

#include "engine/bundle/AssetBundleManifest.h"
#include "engine/bundle/BundleWriter.h"
#include "engine/core/JsonFields.h"
#include "framework/config/GameConfig.h"
#include "framework/resource/ABEncrypt.h"
#include "framework/resource/AssetBundleMD5.h"
#include "framework/resource/AssetMap.h"
#include "framework/resource/LuaFileMap.h"
#include "framework/resource/MasterManifest.h"
#include "framework/resource/SpriteAtlasMap.h"
#include "tools/qxbundle/AssetCompiler.h"
#include "tools/qxbundle/BuildError.h"
#include "tools/qxbundle/BuildProgress.h"
#include "tools/qxbundle/BuildSummary.h"
#include "tools/qxbundle/BundleScrambler.h"
#include "tools/qxbundle/ContentLayout.h"
#include "tools/qxbundle/ManifestSigner.h"
#include "tools/qxbundle/ReleaseStatementWriter.h"
#include "tools/qxbundle/StagingFolder.h"

#include <openssl/evp.h>

#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>

namespace QXTools {

namespace fs = std::filesystem;
using QXGame::Config::GameConfig;
using namespace QXGame::Resource;

namespace {

std::string Md5Hex(const std::string& bytes) {
    unsigned char md[EVP_MAX_MD_SIZE];
    unsigned int n = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), md, &n, EVP_md5(), nullptr) != 1) throw BuildError("MD5 failed");
    static const char* d = "0123456789abcdef";
    std::string s;
    for (unsigned int i = 0; i < n; ++i) {
        s += d[md[i] >> 4];
        s += d[md[i] & 15];
    }
    return s;
}

std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    if (!in) throw BuildError("can not read " + p.string());
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void WriteFile(const fs::path& p, const std::string& bytes) {
    fs::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) throw BuildError("can not write " + p.string());
}

template <class Table>
std::string Serialized(const Table& table) {
    std::ostringstream out;
    BinaryWriter w(out);
    const_cast<Table&>(table).Serialize(w);
    return out.str();
}

// Bundle dependencies must form no cycle; returns one as "a -> b -> a", or empty.
std::string FindCycle(const std::map<std::string, std::set<std::string>>& deps) {
    std::map<std::string, int> state;  // 1: on the path, 2: done
    std::vector<std::string> path;
    std::string found;
    std::function<bool(const std::string&)> visit = [&](const std::string& b) {
        state[b] = 1;
        path.push_back(b);
        auto it = deps.find(b);
        if (it != deps.end())
            for (auto& d : it->second) {
                if (state[d] == 1) {
                    auto start = std::find(path.begin(), path.end(), d);
                    for (auto p = start; p != path.end(); ++p) found += *p + " -> ";
                    found += d;
                    return true;
                }
                if (state[d] == 0 && visit(d)) return true;
            }
        path.pop_back();
        state[b] = 2;
        return false;
    };
    for (auto& [b, _] : deps)
        if (state[b] == 0 && visit(b)) return found;
    return {};
}

}  // namespace

void ContentBuilder::Build(const BuildOptions& o, std::ostream& report) {
    static const std::set<std::string> kLines{"debug", "test", "check", "release", "editor"};
    if (!kLines.count(o.contentLine)) throw BuildError("content line '" + o.contentLine + "' is not one of debug, test, check, release, editor");
    if (o.projectFolder.empty() || o.projectFolder.find_first_of("/\\") != std::string::npos || o.projectFolder == "." || o.projectFolder == "..")
        throw BuildError("project folder '" + o.projectFolder + "' must be a plain folder name");
    const ReleaseFields release{o.patchVersion, o.serial, o.projectFolder, o.folder.empty() ? o.contentLine : o.folder, o.platform};
    if (!o.keyFile.empty()) ReleaseStatementWriter::Check(release);
    const fs::path content = o.contentDir;
    ContentLayout layout = ContentLayout::Load(content);
    auto bundles = layout.Bundles();
    for (auto& w : layout.Warnings()) report << "warning: " << w << "\n";

    BuildProgress progress(o.progress);
    // Compile every asset first: bad content stops the build before anything is written.
    std::map<std::string, CompiledAsset> compiled;
    for (auto& [asset, bundle] : layout.Assignments()) {
        compiled.emplace(asset, AssetCompiler::Compile(content, asset));
        progress.Report("compiling assets", compiled.size(), layout.Assignments().size());
    }

    AssetMap assetMap;
    LuaFileMap luaMap;
    SpriteAtlasMap atlasMap;
    std::vector<std::string> luaPaths;
    std::map<std::string, std::set<std::string>> deps;
    for (auto& [bundle, assets] : bundles) deps[bundle];
    for (auto& [asset, c] : compiled) {
        const std::string& bundle = layout.Assignments().at(asset);
        assetMap.Add(asset, bundle);
        if (c.isLua) luaPaths.push_back(asset);
        if (c.isAtlas) {
            std::string tag = asset.substr(asset.find_last_of('/') + 1);
            tag = tag.substr(0, tag.find_last_of('.'));
            try {
                atlasMap.Add(tag, asset);
            } catch (const std::exception& e) {
                throw BuildError(e.what());
            }
        }
        for (auto& ref : c.references) {
            auto it = layout.Assignments().find(ref);
            if (it == layout.Assignments().end()) throw BuildError(asset + " refers to " + ref + ", which no bundle holds");
            if (it->second != bundle) deps[bundle].insert(it->second);
        }
    }
    try {
        luaMap.Init(luaPaths);
    } catch (const std::exception& e) {
        throw BuildError(std::string("two Lua files share a name: ") + e.what());
    }
    if (std::string cycle = FindCycle(deps); !cycle.empty()) throw BuildError("bundle dependency cycle: " + cycle);

    // Bundle bytes, in name order; each entry list in asset order.
    std::map<std::string, std::string> bundleBytes;
    for (auto& [bundle, assets] : bundles) {
        Engine::BundleWriter writer;
        for (auto& asset : assets) {
            const CompiledAsset& c = compiled.at(asset);
            int base = -1;
            for (size_t i = 0; i < c.entries.size(); ++i) {
                const CompiledEntry& e = c.entries[i];
                int index = writer.Add(e.type, e.name, e.payload, e.parent < 0 ? -1 : base + e.parent, layout.Compress());
                if (i == 0) base = index;
            }
        }
        bundleBytes[bundle] = writer.Build();
        progress.Report("packing bundles", bundleBytes.size(), bundles.size());
    }
    const std::string mapBundle = GameConfig::AssetMapBundleName + ".bundle";
    {
        Engine::BundleWriter writer;
        writer.Add(Engine::BundleEntryType::TextAsset, GameConfig::AssetMapName, Serialized(assetMap));
        writer.Add(Engine::BundleEntryType::TextAsset, GameConfig::LuaFileMapName, Serialized(luaMap));
        writer.Add(Engine::BundleEntryType::TextAsset, GameConfig::SpriteAtlasMapName, Serialized(atlasMap));
        bundleBytes[mapBundle] = writer.Build();
        deps[mapBundle];
    }
    std::map<std::string, std::string> hashes;
    for (auto& [name, bytes] : bundleBytes) hashes[name] = Md5Hex(bytes);
    auto remoteName = [&](const std::string& name) { return o.hashNames ? InsertBundleHash(name, hashes.at(name)) : name; };
    Engine::AssetBundleManifest engineManifest;
    for (auto& [name, bytes] : bundleBytes) {
        std::vector<std::string> direct;
        for (auto& d : deps[name]) direct.push_back(remoteName(d));
        engineManifest.AddBundle({remoteName(name), hashes[name], direct});
    }
    const std::string& folder = GameConfig::AssetBundleFolder;
    {
        Engine::BundleWriter writer;
        writer.Add(Engine::BundleEntryType::AssetBundleManifest, "AssetBundleManifest", Engine::WriteFields(engineManifest).dump());
        bundleBytes[folder] = writer.Build();
        hashes[folder] = Md5Hex(bundleBytes[folder]);
    }

    StagingFolder staging(o.outDir);
    const fs::path out = staging.Path();
    for (auto& [name, bytes] : bundleBytes) WriteFile(out / folder / name, bytes);

    BundleScrambler::Scramble(out / folder, bundleBytes, o.seed);
    const fs::path encrypted = out / GameConfig::ABEncryptedFolder;

    MasterManifest manifest;
    AssetBundleMD5 md5Table;
    for (auto& [name, bytes] : bundleBytes) {
        std::string stored = ReadFile(encrypted / name);
        if (name != folder && stored.size() != bytes.size() + GameConfig::ABEncryptLength)
            throw BuildError("the scrambled copy of " + name + " was not written whole");
        std::string md5 = Md5Hex(stored);
        manifest.AddAssetBundleLoader(std::make_shared<AssetBundleLoader>(name, static_cast<int64_t>(stored.size()), md5, hashes[name]));
        md5Table.Set(name, md5);
    }
    std::string manifestBytes;
    {
        std::ostringstream s;
        BinaryWriter w(s);
        manifest.Serialize(w);
        manifestBytes = s.str();
    }
    const std::string md5Bytes = Serialized(md5Table);
    std::string signature;
    if (!o.keyFile.empty()) signature = ReleaseStatementWriter::Write(o.keyFile, release, manifestBytes);

    auto writeManifests = [&](const fs::path& dir, bool withMd5) {
        WriteFile(dir / GameConfig::MasterManifestName(), manifestBytes);
        if (!signature.empty()) WriteFile(dir / (GameConfig::MasterManifestName() + ".sig"), signature);
        if (withMd5) WriteFile(dir / GameConfig::MD5FileName(), md5Bytes);
    };
    writeManifests(encrypted, true);
    const fs::path server = out / "server" / release.project / release.folder / release.platform;
    writeManifests(server, false);
    const fs::path package = out / "package" / "StreamingAssets";
    writeManifests(package, true);
    size_t written = 0;
    for (auto& [name, bytes] : bundleBytes) {
        std::string stored = ReadFile(encrypted / name);
        WriteFile(server / folder / remoteName(name), stored);
        WriteFile(package / folder / name, stored);
        progress.Report("writing the server and package layouts", ++written, bundleBytes.size());
    }
    const std::optional<BuildContent> previous = BuildSummary::Previous(o.outDir);
    staging.Commit();

    BuildContent built;
    for (auto& l : manifest.AssetBundleList) built.bundles[l->Name] = {l->Size, l->MD5};
    BuildSummary::Print(report, built, compiled.size(), o.outDir, previous);
    if (!signature.empty())
        report << "release statement signed: patch version " << release.patchVersion << ", serial " << *release.serial << ", for " << release.project
               << "/" << release.folder << "/" << release.platform << "; public key " << ManifestSigner::PublicKeyHex(o.keyFile) << "\n";
    else report << "no release statement (no --key): a patcher refuses this manifest\n";
}

}  // namespace QXTools
