/*
 * Builds real bundles for a test, puts them in the player's package and starts a resource manager
 * over them. SetUp keeps a strict order: content, back end, manifest bytes, then InitManifest,
 * which reports through a callback while frames are stepped. Test bodies make requests through rm
 * and look at single bundles through imp and Loader. TearDown takes the back end away before the
 * player fixture goes down.
 */
#pragma once
// A small content folder built with the content build tool into the package of a
// player with the manual clock, and a resource manager over the asset-bundle back end.
//   text.bundle     Assets/Text/a.txt, Assets/Text/b.txt
//   shared.bundle   Assets/Shader/Grey.shader
//   mat_a.bundle    Assets/Mat/A.mat -> the shader     mat_b.bundle  Assets/Mat/B.mat -> the shader
//   prefabs.bundle  Assets/Prefab/Panel.prefab          scenes.bundle Assets/Scenes/Arena.scene
//   script_lua.bundle Assets/Lua/main.lua               ui/icons.bundle Assets/UI/Icons.spriteatlas
//   textures.bundle Assets/UI/icons.png (sprites icon_gold, icon_gem)
#include "engine/bundle/BundleTestContent.h"
#include "framework/resource/ResourceManager.h"
#include "framework/resource/ResourceManagerImp_AB.h"
#include "support/PlayerFixture.h"
#include "tools/qxbundle/ContentBuilder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace QXTest {

class BundleFixture : public PlayerFixture {
protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        BuildContent();
        rm.SetImp(std::make_unique<QXGame::Resource::ResourceManagerImp_AB>(&rm));
        imp = QXGame::Resource::ResourceManagerImp_AB::Instance();
        ASSERT_TRUE(imp->LoadManifestFromMemory(ReadPackageFile("MasterManifest")));
        bool ready = false;
        rm.InitManifest([&] { ready = true; });
        ASSERT_TRUE(player->StepUntil([&] { return ready; }, 20));
        // Drops what start-up logged, so the message searches and counts in a test see only later
        // lines.
        log->Clear();
    }
    void TearDown() override {
        rm.SetImp(nullptr);
        PlayerFixture::TearDown();
    }

    static void BuildContent(const TempDir& content, const std::filesystem::path& out) {
        content.Write("Assets/Text/a.txt", "alpha");
        content.Write("Assets/Text/b.txt", "beta");
        content.Write("Assets/Shader/Grey.shader", R"({"m_ShaderName": "UI/Grey", "m_Properties": ["_Amount"]})");
        // Both materials name the same shader, which is what makes mat_a.bundle and mat_b.bundle
        // each depend on shared.bundle.
        for (const char* m : {"A", "B"})
            content.Write(std::string("Assets/Mat/") + m + ".mat", R"({"m_Shader": {"asset": "Assets/Shader/Grey.shader", "type": "Shader"}})");
        content.Write("Assets/Prefab/Panel.prefab", R"({"name": "Panel", "components": [{"type": "Transform"}], "children": [{"name": "Child"}]})");
        content.Write("Assets/Scenes/Arena.scene", R"({"objects": [{"name": "ArenaRoot"}]})");
        content.Write("Assets/Lua/main.lua", "print('main')");
        content.Write("Assets/UI/Icons.spriteatlas", "{}");
        content.Write("Assets/UI/Icons/icon_gold.png", PngHeader(16, 16));
        content.Write("Assets/UI/Icons/icon_gem.png", PngHeader(16, 16));
        content.Write("Assets/UI/icons.png", PngHeader(64, 32));
        // The 64 by 32 sheet is cut into two 32 by 32 sprites: icon_gold starts at x 0 and
        // icon_gem at x 32, so they fill it without overlap.
        content.Write("Assets/UI/icons.png.sprites.json",
                      R"([{"name": "icon_gold", "rect": [0, 0, 32, 32]}, {"name": "icon_gem", "rect": [32, 0, 32, 32]}])");
        content.Write("bundles.json", R"({"compress": true, "bundles": [
            {"name": "text.bundle", "assets": ["Assets/Text/*"]},
            {"name": "shared.bundle", "assets": ["Assets/Shader/*"]},
            {"name": "mat_a.bundle", "assets": ["Assets/Mat/A.mat"]},
            {"name": "mat_b.bundle", "assets": ["Assets/Mat/B.mat"]},
            {"name": "prefabs.bundle", "assets": ["Assets/Prefab/*"]},
            {"name": "scenes.bundle", "assets": ["Assets/Scenes/*"]},
            {"name": "script_lua.bundle", "assets": ["Assets/Lua/**"]},
            {"name": "ui/icons.bundle", "assets": ["Assets/UI/Icons.spriteatlas"]},
            {"name": "textures.bundle", "assets": ["Assets/UI/icons.png"]}]})");
        QXTools::BuildOptions options;
        options.contentDir = content.Str();
        options.outDir = out.string();
        options.seed = 7;
        options.hashNames = true;
        std::ostringstream report;
        QXTools::ContentBuilder::Build(options, report);
    }

    // Only StreamingAssets goes into the package; the rest of the build stays under data, where a
    // test can compare against it. The copy must be recursive, because the bundles sit in a
    // subfolder that a plain copy would leave out.
    void BuildContent() {
        TempDir content;
        BuildContent(content, data.Path() / "build");
        std::filesystem::copy(data.Path() / "build" / "package" / "StreamingAssets", package.Path() / "StreamingAssets",
                              std::filesystem::copy_options::recursive);
    }

    // Reads in binary mode so the bytes arrive unchanged. A file that can't be opened gives an
    // empty string and no error, so the caller has to check what it got.
    std::string ReadPackageFile(const std::string& name) const {
        std::ifstream in(package.Path() / "StreamingAssets" / name, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    std::shared_ptr<QXGame::Resource::AssetBundleLoader> Loader(const std::string& name) const { return imp->GetAssetBundleLoader(name); }
    // Counts what the engine has loaded, not just what rm asked for, so tests can demand exactly 0
    // or 1.
    static size_t LoadedBundles() { return Engine::AssetBundle::GetAllLoadedAssetBundles().size(); }

    QXGame::Resource::ResourceManager rm;
    // Not owned: the object belongs to rm through SetImp, so the pointer is good only until
    // TearDown.
    QXGame::Resource::ResourceManagerImp_AB* imp = nullptr;
};

}  // namespace QXTest
