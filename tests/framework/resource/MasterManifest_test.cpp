#include "engine/bundle/BundleWriter.h"
#include "framework/config/PatchSetting.h"
#include "framework/resource/MasterManifest.h"
#include "support/PlayerFixture.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <sstream>

using namespace QXGame::Resource;

namespace {

class MasterManifestTest : public QXTest::PlayerFixture {
protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        m.AddAssetBundleLoader(std::make_shared<AssetBundleLoader>("ui/main.bundle", 10, "md5a", "1a2b"));
        m.AddAssetBundleLoader(std::make_shared<AssetBundleLoader>("common.bundle", 5, "md5b", "c0de"));
        m.AddAssetBundleLoader(std::make_shared<AssetBundleLoader>("AssetBundles", 3, "md5c", "ffff"));
    }
    static std::string Bytes(const std::function<void(BinaryWriter&)>& f) {
        std::ostringstream out;
        BinaryWriter w(out);
        f(w);
        return out.str();
    }
    MasterManifest m;
};

TEST_F(MasterManifestTest, LookupAddsTheExtensionExceptForTheManifestBundle) {
    struct Case {
        std::string asked;
        std::string found;  // empty: none
    };
    for (const Case& c : std::vector<Case>{{"ui/main", "ui/main.bundle"},
                                           {"ui/main.bundle", "ui/main.bundle"},
                                           {"AssetBundles", "AssetBundles"},
                                           {"common", "common.bundle"},
                                           {"ui/missing", ""},
                                           {"UI/main.bundle", ""}}) {
        auto loader = m.GetAssetBundleLoader(c.asked);
        EXPECT_EQ(loader ? loader->Name : std::string(), c.found) << c.asked;
    }
    EXPECT_EQ(m.GetAssetBundleLoader("ui/main"), m.GetAssetBundleLoader("ui/main.bundle"));
}

TEST_F(MasterManifestTest, HashedNames) {
    EXPECT_EQ(m.GetABNameWithHash("ui/main.bundle"), "ui/main_1a2b.bundle");
    EXPECT_EQ(m.GetABNameWithHash("ui/main"), "ui/main");  // found, but has no ".bundle" to replace
    EXPECT_EQ(m.GetABNameWithHash("other.bundle"), "other.bundle");
    EXPECT_EQ(m.GetABNameWithHash("AssetBundles"), "AssetBundles");
    EXPECT_EQ(m.GetAssetBundleLoader("ui/main")->NameWithHash(), "ui/main_1a2b.bundle");
    EXPECT_EQ(InsertBundleHash("a.bundle.bundle", "h"), "a_h.bundle_h.bundle");
}

TEST_F(MasterManifestTest, LaterRecordOfTheSameNameWinsTheMapBothStayInTheList) {
    m.AddAssetBundleLoader(std::make_shared<AssetBundleLoader>("common.bundle", 6, "md5new", "beef"));
    EXPECT_EQ(m.AssetBundleList.size(), 4u);
    EXPECT_EQ(m.GetAssetBundleLoader("common")->MD5, "md5new");
}

// Records read from a file share one arena with the file's bytes; a loader held by a
// reference may outlive its manifest and the reader, and must keep its texts.
TEST_F(MasterManifestTest, RecordsReadFromAFileOutliveTheirManifest) {
    std::string bytes = Bytes([](BinaryWriter& w) {
        w.WriteInt32(3000);
        for (int i = 0; i < 3000; ++i) {
            // Every 1000th name repeats an earlier one: the later record wins the map.
            w.WriteString("ui/panel_" + std::to_string(i % 1000 == 999 ? 5 : i) + ".bundle");
            w.WriteInt64(i);
            w.WriteString("md5_" + std::to_string(i) + std::string(24, 'x'));
            w.WriteString("hash_" + std::to_string(i));
        }
        w.Flush();
    });
    std::shared_ptr<AssetBundleLoader> kept, late;
    {
        auto read = std::make_unique<MasterManifest>();
        {
            BinaryReader reader(bytes);
            ASSERT_TRUE(read->Deserialize(reader));
        }
        EXPECT_EQ(read->AssetBundleList.size(), 3000u);
        EXPECT_EQ(read->AssetBundleMap.size(), 2997u);
        EXPECT_EQ(read->GetAssetBundleLoader("ui/panel_5")->Size, 2999);
        EXPECT_EQ(read->AssetBundleList[5]->Size, 5);
        EXPECT_EQ(read->GetAssetBundleLoader("ui/panel_2998")->Hash, "hash_2998");
        EXPECT_FALSE(read->GetAssetBundleLoader("ui/panel_999"));
        kept = read->GetAssetBundleLoader("ui/panel_1234");
        late = read->AssetBundleList.back();
    }
    bytes.assign(bytes.size(), '\0');
    EXPECT_EQ(kept->Name, "ui/panel_1234.bundle");
    EXPECT_EQ(kept->MD5, "md5_1234" + std::string(24, 'x'));
    EXPECT_EQ(kept->NameWithHash(), "ui/panel_1234_hash_1234.bundle");
    kept.reset();
    EXPECT_EQ(late->Name, "ui/panel_5.bundle");
    EXPECT_EQ(late->Hash, "hash_2999");
}

TEST_F(MasterManifestTest, ReadSourceOnlyForExactNames) {
    EXPECT_TRUE(m.SetReadSource("ui/main.bundle"));
    EXPECT_FALSE(m.SetReadSource("ui/main"));
    EXPECT_EQ(m.GetAssetBundleLoader("ui/main")->ReadSource(), ReadSrouce::PersistentData);
    EXPECT_EQ(m.GetAssetBundleLoader("common")->ReadSource(), ReadSrouce::StreamAssets);
}

TEST_F(MasterManifestTest, StartReadsTheEngineManifestAndTheMapsAndFinishesOnce) {
    using nlohmann::json;
    Engine::BundleWriter manifestBundle;
    manifestBundle.Add(Engine::BundleEntryType::AssetBundleManifest, "AssetBundleManifest",
                       json{{"m_Bundles",
                             {{{"name", "ui/main_1a2b.bundle"}, {"hash", "1a2b"}, {"dependencies", {"common_c0de.bundle"}}},
                              {{"name", "common_c0de.bundle"}, {"hash", "c0de"}, {"dependencies", json::array()}}}}}
                           .dump());
    AssetMap assets;
    assets.Add("Assets/UI/Main.prefab", "ui/main.bundle");
    LuaFileMap lua;
    lua.Init({"Assets/Lua/main.lua"});
    SpriteAtlasMap atlas;
    atlas.Add("Icons", "Assets/UI/Icons.spriteatlas");
    Engine::BundleWriter mapBundle;
    mapBundle.Add(Engine::BundleEntryType::TextAsset, "asset_map.bytes", Bytes([&](BinaryWriter& w) { assets.Serialize(w); }));
    mapBundle.Add(Engine::BundleEntryType::TextAsset, "lua_map.bytes", Bytes([&](BinaryWriter& w) { lua.Serialize(w); }));
    mapBundle.Add(Engine::BundleEntryType::TextAsset, "atlas_map.bytes", Bytes([&](BinaryWriter& w) { atlas.Serialize(w); }));

    int finished = 0;
    m.SetInitFinishCallback([&] { ++finished; });
    auto maps = Engine::AssetBundle::LoadFromMemory(mapBundle.Build());
    m.OnAssetMapLoaded(maps);
    EXPECT_EQ(finished, 0);
    auto deps = Engine::AssetBundle::LoadFromMemory(manifestBundle.Build());
    m.OnABManifestLoaded(deps);
    EXPECT_EQ(finished, 1);
    deps->Unload(true);
    m.CheckInitFinish();
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(log->Contains("MasterManifest InitABManifest 完成"));
    EXPECT_TRUE(log->Contains("MasterManifest InitAssetMap 完成"));

    EXPECT_EQ(m.GetAssetBundleName("Assets/UI/Main.prefab"), "ui/main.bundle");
    EXPECT_EQ(m.GetLuaFullPath("main"), "Assets/Lua/main.lua");
    EXPECT_EQ(m.GetSpriteAtlasFullPath("Icons"), "Assets/UI/Icons.spriteatlas");
    EXPECT_EQ(m.GetSpriteAtlasFullPath("Other"), std::nullopt);
    // The copy of the engine manifest outlives its unloaded bundle; names carry hashes.
    ASSERT_TRUE(QXGame::Config::PatchSetting::Instance().ABWithHash);
    EXPECT_EQ(m.GetAllDependencies("ui/main.bundle"), std::vector<std::string>{"common_c0de.bundle"});
}

TEST_F(MasterManifestTest, AMissingBundleStopsItsHalfOfTheStart) {
    int finished = 0;
    m.SetInitFinishCallback([&] { ++finished; });
    m.OnABManifestLoaded(nullptr);
    m.OnAssetMapLoaded(nullptr);
    EXPECT_EQ(finished, 0);
    EXPECT_FALSE(m.m_Manifest);
    EXPECT_FALSE(m.m_AssetMap);
    EXPECT_EQ(m.GetAssetBundleName("x"), std::nullopt);
    EXPECT_TRUE(m.GetAllDependencies("ui/main").empty());
}

}  // namespace
