#include "engine/bundle/BundleWriter.h"
#include "framework/config/PatchSetting.h"
#include "framework/resource/MasterManifest.h"
#include "support/PlayerFixture.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstring>
#include <map>
#include <random>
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

    // A text as the files hold it: its length in 7-bit groups, then its bytes.
    static void Field(std::string& out, std::string_view text) {
        for (size_t n = text.size(); ; n >>= 7) {
            out += static_cast<char>(n >= 0x80 ? (n & 0x7f) | 0x80 : n);
            if (n < 0x80) break;
        }
        out += text;
    }

    // Reads `bytes` as a manifest and expects exactly what the checked record reader
    // makes of them: the same records, the same stop, every kept name found in the
    // index (the later record of a name holding its entry). Returns whether the read
    // succeeded.
    bool ReadsAsTheCheckedReader(const std::string& bytes) {
        std::vector<AssetBundleLoader::RecordViews> expected;
        bool expectOk = true;
        BinaryReader checked(bytes);
        try {
            int32_t n = checked.ReadInt32();
            if (n < 0) throw std::runtime_error("negative count");
            for (int32_t i = 0; i < n; ++i) expected.push_back(AssetBundleLoader::ReadRecord(checked));
        } catch (const std::exception&) {
            expectOk = false;
        }

        MasterManifest read;
        BinaryReader reader(bytes);
        EXPECT_EQ(read.Deserialize(reader), expectOk) << (log->Texts().empty() ? "" : log->Texts().back());
        EXPECT_EQ(reader.Position(), checked.Position());
        EXPECT_EQ(read.AssetBundleList.size(), expected.size());
        if (read.AssetBundleList.size() != expected.size()) return expectOk;
        for (size_t i = 0; i < expected.size(); ++i) {
            const auto& got = *read.AssetBundleList[i];
            EXPECT_EQ(got.Name.view(), expected[i].name);
            EXPECT_EQ(got.Size, expected[i].size);
            EXPECT_EQ(got.MD5.view(), expected[i].md5);
            EXPECT_EQ(got.Hash.view(), expected[i].hash);
        }
        std::map<std::string, size_t> last;
        for (size_t i = 0; i < expected.size(); ++i) last[std::string(expected[i].name)] = i;
        EXPECT_EQ(read.AssetBundleMap.size(), last.size());
        for (const auto& [name, index] : last) {
            auto it = read.AssetBundleMap.find(name);
            if (it == read.AssetBundleMap.end()) {
                ADD_FAILURE() << "not in the index: " << name;
                continue;
            }
            EXPECT_EQ(it->second, read.AssetBundleList[index]);
        }
        return expectOk;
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

// The manifest read takes most records on a fast road and leaves the rest to the
// checked record reader. Whatever the bytes, it must keep exactly the records that
// reader keeps, stop where it stops, and find every kept name in the index.
TEST_F(MasterManifestTest, ReadsAnyBytesAsTheCheckedRecordReaderDoes) {
    std::mt19937 rng(17);
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    // Pieces that make names safe or not, texts valid UTF-8 or not.
    const std::vector<std::string> pieces = {"a", "ui/", "panel_", ".", ".bundle", "/", "\\", std::string(1, '\0'),
                                             "\xc3\xa9", "\xe6\xb5\x8b", "\xc3", "\x80", "0123456789abcdef", "x"};
    auto text = [&](int parts) {
        std::string t;
        for (int k = 0; k < parts; ++k) t += pieces[static_cast<size_t>(pick(static_cast<int>(pieces.size())))];
        return t;
    };
    auto field = [](std::string& out, const std::string& t) { Field(out, t); };
    int readWhole = 0, stoppedEarly = 0;
    for (int round = 0; round < 3000; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const int count = pick(12);
        std::string bytes;
        for (int k = 0; k < 4; ++k) bytes += static_cast<char>((count >> (8 * k)) & 0xff);
        for (int r = 0; r < count; ++r) {
            // Mostly plain records, some long (two- and three-byte lengths), some odd.
            std::string name = pick(3) ? "ui/p" + std::to_string(pick(40)) + ".bundle" : text(1 + pick(6));
            if (pick(20) == 0) name = std::string(static_cast<size_t>(120 + pick(200)), 'n') + name;
            if (pick(200) == 0) name = std::string(16500, 'l') + name;
            field(bytes, name);
            for (int k = 0; k < 8; ++k) bytes += static_cast<char>(rng());
            field(bytes, pick(4) ? std::string(32, 'f') : text(pick(4)));
            field(bytes, pick(4) ? "h" + std::to_string(r) : text(pick(3)));
        }
        if (pick(4) == 0) bytes.resize(static_cast<size_t>(pick(static_cast<int>(bytes.size()) + 1)));
        if (pick(3) == 0) bytes += text(pick(3));
        if (pick(2) == 0) bytes += std::string(600, 'x');

        (ReadsAsTheCheckedReader(bytes) ? readWhole : stoppedEarly)++;
    }
    // Both outcomes came up often enough to mean something.
    EXPECT_GT(readWhole, 300);
    EXPECT_GT(stoppedEarly, 300);
}

// The fast road checks sixteen bytes at a time, with a masked block for short texts
// and an overlapping last block for long ones: every rule must hold at every place
// of those blocks, and a name's last byte must not be paired with the byte after it.
TEST_F(MasterManifestTest, NameAndTextRulesHoldAtEveryPlaceOfTheBlocks) {
    struct Piece {
        std::string text;
        bool safe;  // in a name
    };
    const std::vector<Piece> pieces = {{"\\", false}, {std::string(1, '\0'), false}, {"\x80", false}, {"..", false},
                                       {"\xc3\xa9", true}, {".", true},                {"/", true}};
    // The size's first byte is a '.', right after the name.
    const std::string size = std::string(".") + std::string(7, '\0');
    auto manifest = [&](const std::string& name, const std::string& md5, const std::string& hash, size_t tail) {
        std::string bytes("\x02\0\0\0", 4);
        Field(bytes, name);
        bytes += size;
        Field(bytes, md5);
        Field(bytes, hash);
        // A second record, then no room for a block read past the end, room for one,
        // or room for any record (the reader then leaves the bounds unchecked).
        Field(bytes, "z.bundle");
        bytes += size;
        Field(bytes, "m");
        Field(bytes, "h");
        bytes += std::string(tail, 'x');
        return bytes;
    };
    for (size_t tail : {0u, 32u, 600u}) {
        EXPECT_FALSE(ReadsAsTheCheckedReader(manifest("", "m", "h", tail)));
        for (size_t length = 1; length <= 40; ++length) {
            SCOPED_TRACE("name length " + std::to_string(length));
            const std::string plain(length, 'a');
            EXPECT_TRUE(ReadsAsTheCheckedReader(manifest(plain, "m", "h", tail)));
            EXPECT_TRUE(ReadsAsTheCheckedReader(manifest(plain + ".", "m", "h", tail)));
            EXPECT_FALSE(ReadsAsTheCheckedReader(manifest("/" + plain, "m", "h", tail)));
            for (size_t at = 0; at < length; ++at) {
                for (const Piece& piece : pieces) {
                    std::string name = plain;
                    name.replace(at, std::min(piece.text.size(), length - at), piece.text);
                    EXPECT_EQ(ReadsAsTheCheckedReader(manifest(name, "m", "h", tail)), piece.safe && name.front() != '/')
                        << "piece " << int(static_cast<unsigned char>(piece.text[0])) << " at " << at;
                }
            }
        }
        // The MD5 and the hash: ASCII on the fast road, any valid UTF-8 on the checked one.
        for (size_t length = 0; length <= 40; ++length) {
            SCOPED_TRACE("text length " + std::to_string(length));
            const std::string plain(length, 'f');
            EXPECT_TRUE(ReadsAsTheCheckedReader(manifest("a.bundle", plain, plain, tail)));
            for (size_t at = 0; at < length; ++at) {
                for (const char* piece : {"\x80", "\xc3\xa9"}) {
                    std::string text = plain;
                    text.replace(at, std::min(std::strlen(piece), length - at), piece);
                    const bool valid = BinaryReader::IsValidUtf8(text);
                    EXPECT_EQ(ReadsAsTheCheckedReader(manifest("a.bundle", text, "h", tail)), valid) << "MD5, at " << at;
                    EXPECT_EQ(ReadsAsTheCheckedReader(manifest("a.bundle", "m", text, tail)), valid) << "hash, at " << at;
                }
            }
        }
        // Around the lengths where the length prefix takes a second byte.
        for (size_t length : {127u, 128u, 129u, 16383u, 16384u}) {
            SCOPED_TRACE("long length " + std::to_string(length));
            EXPECT_TRUE(ReadsAsTheCheckedReader(manifest(std::string(length, 'n'), std::string(length, 'f'), "h", tail)));
            EXPECT_TRUE(ReadsAsTheCheckedReader(manifest("a.bundle", std::string(length, 'f'), "h", tail)));
            EXPECT_TRUE(ReadsAsTheCheckedReader(manifest("a.bundle", "m", std::string(length, 'h'), tail)));
            EXPECT_FALSE(ReadsAsTheCheckedReader(manifest(std::string(length, 'n') + "..", "m", "h", tail)));
        }
    }
}

// Loaders added one by one, without a reserved index, as the build tool and the tests do.
TEST_F(MasterManifestTest, TheNameIndexGrowsAndReplaces) {
    MasterManifest grown;
    for (int i = 0; i < 5000; ++i)
        grown.AddAssetBundleLoader(std::make_shared<AssetBundleLoader>("b/" + std::to_string(i % 4000) + ".bundle", i, "m", "h"));
    EXPECT_EQ(grown.AssetBundleList.size(), 5000u);
    EXPECT_EQ(grown.AssetBundleMap.size(), 4000u);
    for (int i = 0; i < 4000; ++i) {
        auto loader = grown.GetAssetBundleLoader("b/" + std::to_string(i));
        ASSERT_TRUE(loader) << i;
        EXPECT_EQ(loader->Size, i < 1000 ? i + 4000 : i);
    }
    EXPECT_FALSE(grown.GetAssetBundleLoader("b/4000"));
    EXPECT_FALSE(grown.GetAssetBundleLoader(""));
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
