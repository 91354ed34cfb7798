/*
 * Writes generated text files and a JSON layout, has them built into bundles, then starts a player
 * and a resource manager over the result. The constructor does all of it in a fixed order and
 * returns only once the manifest callback has fired, so a constructed object can take loads at
 * once. Everything lies under one temporary directory, which the destructor removes after the
 * objects that use it are gone.
 */
#pragma once
// Shared by the resource benchmarks: a temporary package of text assets in bundles,
// built with the content build tool, and a player with the manual clock over it.
#include "framework/config/GameConfig.h"
#include "framework/resource/ResourceManager.h"
#include "framework/resource/ResourceManagerImp_AB.h"
#include "tools/qxbundle/ContentBuilder.h"

#include "engine/core/Debug.h"
#include "engine/runtime/Player.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace QXBench {

namespace fs = std::filesystem;

inline std::string AssetPath(int bundle, int asset) { return "Assets/B" + std::to_string(bundle) + "/t" + std::to_string(asset) + ".txt"; }
inline std::string BundleName(int bundle) { return "b" + std::to_string(bundle) + ".bundle"; }

class BenchPackage {
public:
    // The tag keeps packages of one process apart, the process id those of parallel runs. Throws
    // if the manifest does not become ready.
    BenchPackage(const std::string& tag, int bundles, int assetsPerBundle, size_t assetBytes) {
        root = fs::temp_directory_path() / ("qxbench-" + tag + "-" + std::to_string(getpid()));
        fs::remove_all(root);
        fs::path content = root / "content";
        std::string layout = R"({"compress": false, "bundles": [)";
        for (int b = 0; b < bundles; ++b) {
            for (int a = 0; a < assetsPerBundle; ++a) Write(content / AssetPath(b, a), std::string(assetBytes, static_cast<char>('a' + (a % 26))));
            // The comma goes in front of every bundle but the first, since JSON allows none after
            // the last.
            layout += (b ? "," : "") + std::string(R"({"name": ")") + BundleName(b) + R"(", "assets": ["Assets/B)" + std::to_string(b) + R"(/*"]})";
        }
        layout += "]}";
        Write(content / "bundles.json", layout);
        QXTools::BuildOptions options;
        options.contentDir = content.string();
        options.outDir = (root / "out").string();
        options.seed = 1;
        options.hashNames = true;
        std::ostringstream report;
        QXTools::ContentBuilder::Build(options, report);
        fs::create_directories(root / "package");
        fs::copy(root / "out" / "package" / "StreamingAssets", root / "package" / "StreamingAssets", fs::copy_options::recursive);
        Engine::Debug::SetConsoleEnabled(false);
        Engine::PlayerOptions opts;
        opts.packagePath = (root / "package").string();
        opts.persistentDataPath = (root / "data").string();
        player = std::make_unique<Engine::Player>(opts);
        rm = std::make_unique<QXGame::Resource::ResourceManager>();
        rm->SetImp(std::make_unique<QXGame::Resource::ResourceManagerImp_AB>(rm.get()));
        // Instance() is used only after SetImp has installed the implementation, and the manifest
        // bytes are handed over before InitManifest asks for them.
        QXGame::Resource::ResourceManagerImp_AB::Instance()->LoadManifestFromMemory(ReadAll(root / "package" / "StreamingAssets" / "MasterManifest"));
        bool ready = false;
        rm->InitManifest([&] { ready = true; });
        player->StepUntil([&] { return ready; }, 100);
        if (!ready) throw std::runtime_error("the benchmark package did not start");
    }
    // The implementation holds a raw pointer to the manager, so it is dropped while the manager
    // still exists. The error_code form of remove_all keeps a failed delete from throwing out of
    // the destructor.
    ~BenchPackage() {
        rm->SetImp(nullptr);
        rm.reset();
        player.reset();
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    // The content bundles, without the asset map's (read once at the start, not by the loads).
    std::vector<std::string> BundleFiles() const {
        std::vector<std::string> out;
        const std::string mapPrefix = QXGame::Config::GameConfig::AssetMapBundleName;
        // rfind with position 0 can match only at the start of the name, so this tests for a
        // prefix. The directory order is unspecified.
        for (auto& e : fs::directory_iterator(root / "package" / "StreamingAssets" / "AssetBundles"))
            if (e.path().extension() == ".bundle" && e.path().filename().string().rfind(mapPrefix, 0) != 0) out.push_back(e.path().string());
        return out;
    }
    // Gives an empty string when the file cannot be opened.
    static std::string ReadAll(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }

    fs::path root;
    std::unique_ptr<Engine::Player> player;
    std::unique_ptr<QXGame::Resource::ResourceManager> rm;

private:
    static void Write(const fs::path& p, const std::string& content) {
        fs::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << content;
    }
};

}  // namespace QXBench
