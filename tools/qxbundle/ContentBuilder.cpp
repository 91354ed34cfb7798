/*
 * Turns a content folder into bundles, their manifests and an optional signed release statement.
 * Workers compile and pack the bundles, and the facts kept of each asset then yield the asset, Lua
 * and atlas maps and the bundle dependencies. The map bundle and the engine manifest are added as
 * bundles of their own, and the master manifest and MD5 table come from the records BundleOutput
 * has filled by the end of Finish. Files are written to a staging folder, which is committed only
 * after the manifests are in it.
 */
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
#include "tools/qxbundle/BundleOutput.h"
#include "tools/qxbundle/ContentLayout.h"
#include "tools/qxbundle/ManifestSigner.h"
#include "tools/qxbundle/ParallelEach.h"
#include "tools/qxbundle/ReleaseStatementWriter.h"
#include "tools/qxbundle/StagingFolder.h"

#include <atomic>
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

void WriteFile(const fs::path& p, const std::string& bytes) {
    fs::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffer, so the stream is tested afterwards; a full disk may show only at
    // this point.
    out.close();
    if (!out) throw BuildError("can not write " + p.string());
}

template <class Table>
std::string Serialized(const Table& table) {
    std::ostringstream out;
    BinaryWriter w(out);
    // Serialize is reached through a cast because the table comes in as const; the tables passed
    // in this code are non-const locals, so the cast is well defined.
    const_cast<Table&>(table).Serialize(w);
    return out.str();
}

// Bundle dependencies must form no cycle; returns one as "a -> b -> a", or empty.
std::string FindCycle(const std::map<std::string, std::set<std::string>>& deps) {
    std::map<std::string, int> state;  // 1: on the path, 2: done
    std::vector<std::string> path;
    std::string found;
    // Depth-first search in which path holds the bundles from the starting one to the current one,
    // all in state 1. Meeting a bundle in state 1 again closes a cycle, and the text is cut from
    // path at that bundle: with path x, a, b and b needing a, found becomes "a -> b -> a", without
    // x.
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
        // Reached only when no dependency led to a cycle; marking the bundle done means one shared
        // by many others is searched once.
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
    // The name becomes one level of the server path, so a separator or a dot name would put the
    // files at another level.
    if (o.projectFolder.empty() || o.projectFolder.find_first_of("/\\") != std::string::npos || o.projectFolder == "." || o.projectFolder == "..")
        throw BuildError("project folder '" + o.projectFolder + "' must be a plain folder name");
    // An empty folder falls back to the content line. The same fields shape the server path and go
    // into the signed statement, so the two agree.
    const ReleaseFields release{o.patchVersion, o.serial, o.projectFolder, o.folder.empty() ? o.contentLine : o.folder, o.platform};
    // Done before the content is loaded, so fields it rejects stop the build before any compiling.
    if (!o.keyFile.empty()) ReleaseStatementWriter::Check(release);
    const fs::path content = o.contentDir;
    ContentLayout layout = ContentLayout::Load(content);
    auto bundles = layout.Bundles();
    for (auto& w : layout.Warnings()) report << "warning: " << w << "\n";

    BuildProgress progress(o.progress);
    StagingFolder staging(o.outDir);
    const fs::path out = staging.Path();
    const std::string& folder = GameConfig::AssetBundleFolder;
    const fs::path server = out / "server" / release.project / release.folder / release.platform;
    const fs::path package = out / "package" / "StreamingAssets";
    const unsigned jobs = o.jobs ? o.jobs : ParallelEach::DefaultJobs();
    BundleOutput output(
        out, server, package, o.seed, [&](const std::string& name, const std::string& hash) { return o.hashNames ? InsertBundleHash(name, hash) : name; },
        jobs);

    // Bundle by bundle, each entry list in asset order: an asset is compiled, packed and
    // dropped, so a worker holds one bundle's bytes at a time and the build as many as it
    // has workers. Every bundle's bytes depend on its own assets alone, so the number of
    // workers never shows in the output. What the maps and the checks need of each asset
    // is kept. Everything goes to the staging folder, so bad content still leaves the
    // output untouched.
    struct AssetFacts {
        std::set<std::string> references;
        bool isLua = false;
        bool isAtlas = false;
    };
    // Workers are handed an index, so the bundles are laid out in a vector. It points into
    // bundles, which must stay unchanged while order is in use.
    std::vector<std::pair<const std::string*, const std::vector<std::string>*>> order;
    order.reserve(bundles.size());
    for (auto& [bundle, assets] : bundles) order.emplace_back(&bundle, &assets);
    // One slot per bundle, sized before the workers start: each worker fills only the slot of its
    // own bundle, so no lock is needed.
    std::vector<std::vector<AssetFacts>> factsOf(order.size());
    const size_t assetCount = layout.Assignments().size();
    std::atomic<size_t> compiled{0};
    ParallelEach::Run(
        order.size(), jobs,
        [&](size_t b) {
            const std::vector<std::string>& assets = *order[b].second;
            Engine::BundleWriter writer;
            factsOf[b].reserve(assets.size());
            for (auto& asset : assets) {
                CompiledAsset c = AssetCompiler::Compile(content, asset);
                // A compiled asset numbers its entries from 0, while the writer numbers them
                // across the bundle. base is the index the asset's first entry received, so a
                // parent is shifted by it: with base 7, parent 2 becomes 9. This relies on the
                // first entry having no parent and on the writer giving consecutive indexes.
                int base = -1;
                for (size_t i = 0; i < c.entries.size(); ++i) {
                    CompiledEntry& e = c.entries[i];
                    int index = writer.Add(e.type, e.name, std::move(e.payload), e.parent < 0 ? -1 : base + e.parent, layout.Compress());
                    if (i == 0) base = index;
                }
                factsOf[b].push_back(AssetFacts{std::move(c.references), c.isLua, c.isAtlas});
                ++compiled;
            }
            output.Add(*order[b].first, writer.Build());
        },
        [&](size_t packed) {
            progress.Report("compiling assets", compiled, assetCount);
            progress.Report("packing bundles", packed, order.size());
        });
    // Sorted by asset path, so the maps below are filled in the same order however the bundles
    // were spread over the workers.
    std::map<std::string, AssetFacts> facts;
    for (size_t b = 0; b < order.size(); ++b)
        for (size_t i = 0; i < factsOf[b].size(); ++i) facts.emplace((*order[b].second)[i], std::move(factsOf[b][i]));
    factsOf.clear();

    AssetMap assetMap;
    LuaFileMap luaMap;
    SpriteAtlasMap atlasMap;
    std::vector<std::string> luaPaths;
    std::map<std::string, std::set<std::string>> deps;
    // Gives a bundle without dependencies an empty set too, so the cycle search starts from every
    // content bundle.
    for (auto& [bundle, assets] : bundles) deps[bundle];
    for (auto& [asset, c] : facts) {
        const std::string& bundle = layout.Assignments().at(asset);
        assetMap.Add(asset, bundle);
        if (c.isLua) luaPaths.push_back(asset);
        if (c.isAtlas) {
            // The tag is the file name without its last extension: ui/common.bag.atlas gives
            // common.bag. In a path with no slash, npos + 1 wraps to 0 and the whole path is used.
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
            // A reference inside the same bundle is left out, or the bundle would depend on itself
            // and be reported as a cycle. The set folds several references to one bundle into a
            // single dependency.
            if (it->second != bundle) deps[bundle].insert(it->second);
        }
    }
    try {
        luaMap.Init(luaPaths);
    } catch (const std::exception& e) {
        throw BuildError(std::string("two Lua files share a name: ") + e.what());
    }
    if (std::string cycle = FindCycle(deps); !cycle.empty()) throw BuildError("bundle dependency cycle: " + cycle);

    const std::string mapBundle = GameConfig::AssetMapBundleName + ".bundle";
    {
        Engine::BundleWriter writer;
        writer.Add(Engine::BundleEntryType::TextAsset, GameConfig::AssetMapName, Serialized(assetMap));
        writer.Add(Engine::BundleEntryType::TextAsset, GameConfig::LuaFileMapName, Serialized(luaMap));
        writer.Add(Engine::BundleEntryType::TextAsset, GameConfig::SpriteAtlasMapName, Serialized(atlasMap));
        output.Add(mapBundle, writer.Build());
        // The map bundle depends on nothing, so adding it after the cycle check can not create a
        // cycle.
        deps[mapBundle];
    }
    // The hash is that of the plain bytes, which Add sets even in a seeded build, so remote names
    // can be formed before Finish.
    auto remoteName = [&](const std::string& name) { return o.hashNames ? InsertBundleHash(name, output.Hash(name)) : name; };
    Engine::AssetBundleManifest engineManifest;
    // Runs before the manifest's own bundle is added, so the engine manifest does not list itself;
    // the master manifest loop further down does include that bundle.
    for (auto& [name, stored] : output.Bundles()) {
        std::vector<std::string> direct;
        for (auto& d : deps[name]) direct.push_back(remoteName(d));
        engineManifest.AddBundle({remoteName(name), stored.hash, direct});
    }
    {
        Engine::BundleWriter writer;
        writer.Add(Engine::BundleEntryType::AssetBundleManifest, "AssetBundleManifest", Engine::WriteFields(engineManifest).dump());
        output.Add(folder, writer.Build());
    }
    // Must follow the last Add and come before the tables below: in a seeded build the stored size
    // and MD5 are filled in only here.
    output.Finish();
    const fs::path encrypted = out / GameConfig::ABEncryptedFolder;

    MasterManifest manifest;
    AssetBundleMD5 md5Table;
    // Keyed by the local name, not the remote one; size and MD5 describe the stored file, while
    // the hash describes the plain bytes.
    for (auto& [name, stored] : output.Bundles()) {
        manifest.AddAssetBundleLoader(std::make_shared<AssetBundleLoader>(name, stored.size, stored.md5, stored.hash));
        md5Table.Set(name, stored.md5);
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
    // Signs the very bytes that writeManifests puts in each folder; serialized once, they can not
    // differ between the copies.
    if (!o.keyFile.empty()) signature = ReleaseStatementWriter::Write(o.keyFile, release, manifestBytes);

    auto writeManifests = [&](const fs::path& dir, bool withMd5) {
        WriteFile(dir / GameConfig::MasterManifestName(), manifestBytes);
        if (!signature.empty()) WriteFile(dir / (GameConfig::MasterManifestName() + ".sig"), signature);
        if (withMd5) WriteFile(dir / GameConfig::MD5FileName(), md5Bytes);
    };
    writeManifests(encrypted, true);
    writeManifests(server, false);
    writeManifests(package, true);
    // Has to be read before Commit, while the output folder still holds the earlier build.
    const std::optional<BuildContent> previous = BuildSummary::Previous(o.outDir);
    staging.Commit();

    // Taken from the manifest in memory instead of being read back. Local names are the keys, so a
    // changed bundle meets its earlier entry even when remote names carry a hash.
    BuildContent built;
    for (auto& l : manifest.AssetBundleList) built.bundles[l->Name] = {l->Size, l->MD5};
    BuildSummary::Print(report, built, facts.size(), o.outDir, previous);
    if (!signature.empty())
        report << "release statement signed: patch version " << release.patchVersion << ", serial " << *release.serial << ", for " << release.project
               << "/" << release.folder << "/" << release.platform << "; public key " << ManifestSigner::PublicKeyHex(o.keyFile) << "\n";
    else report << "no release statement (no --key): a patcher refuses this manifest\n";
}

}  // namespace QXTools
