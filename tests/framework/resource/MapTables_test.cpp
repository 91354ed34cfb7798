/*
 * Checks the key-value tables of the resource system by feeding them hand-built binary files and
 * comparing the pairs they keep, in order. The files come from one helper that can hold duplicate
 * or bad names, which a table filled through its own methods might refuse. Reading is judged by
 * its result, by the pairs kept when it stops and, for duplicates, by the logged message. Other
 * cases fill tables directly to check lookups, slot reuse and clearing.
 */
#include "framework/resource/AssetBundleMD5.h"
#include "framework/resource/AssetMap.h"
#include "framework/resource/LuaFileMap.h"
#include "framework/resource/SpriteAtlasMap.h"
#include "support/PlayerFixture.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace QXGame::Resource;

namespace {

class MapTablesTest : public QXTest::PlayerFixture {};

// Builds the bytes a table reads: an int32 pair count, then each key followed by its value. Pairs
// are written as given, so a repeated key takes two records and counts twice.
std::string PairFile(const std::vector<std::pair<std::string, std::string>>& pairs) {
    std::ostringstream out;
    BinaryWriter w(out);
    w.WriteInt32(static_cast<int32_t>(pairs.size()));
    for (auto& [k, v] : pairs) {
        w.WriteString(k);
        w.WriteString(v);
    }
    // Anything the writer still holds must reach the stream before its string is taken.
    w.Flush();
    return out.str();
}

// The MD5 table exposes its map as a field, while the others hand theirs out through a method. For
// an AssetBundleMD5 this plain overload is preferred to the template below, so Read works with
// either kind.
std::vector<std::pair<std::string, std::string>> PairsOf(const AssetBundleMD5& t) { return t.MD5Map.Pairs(); }
template <class Table>
std::vector<std::pair<std::string, std::string>> PairsOf(const Table& t) { return t.Pairs().Pairs(); }

// Reads `file` into a fresh table; returns success and the table's pairs.
template <class Table>
std::pair<bool, std::vector<std::pair<std::string, std::string>>> Read(const std::string& file) {
    Table t;
    BinaryReader r(file);
    bool ok = t.Deserialize(r);
    // The pairs are returned even when reading failed, so a test can see what the table took
    // before it stopped.
    return {ok, PairsOf(t)};
}

TEST_F(MapTablesTest, DuplicateKeysFollowEachTablesRule) {
    // The third record repeats k1, and k3 comes after it to show whether reading went on. A table
    // that refuses duplicates ends with k1 and k2. The MD5 table replaces the value of k1 in its
    // first place and goes on to k3.
    const std::string file = PairFile({{"k1", "a.bundle"}, {"k2", "b.bundle"}, {"k1", "c.bundle"}, {"k3", "d.bundle"}});
    using Pairs = std::vector<std::pair<std::string, std::string>>;
    struct Case {
        const char* table;
        std::pair<bool, Pairs> result;
        Pairs expected;
        std::string message;
    };
    // All four reads happen while this list is built, so they share one log before any check runs.
    // Each expected message names its table, which keeps them apart.
    std::vector<Case> cases = {
        {"AssetMap", Read<AssetMap>(file), {{"k1", "a.bundle"}, {"k2", "b.bundle"}}, "Can not Deserialize AssetMap, Reason: "},
        {"LuaFileMap", Read<LuaFileMap>(file), {{"k1", "a.bundle"}, {"k2", "b.bundle"}}, "Can not Deserialize LuaFileMap, Reason: "},
        {"SpriteAtlasMap", Read<SpriteAtlasMap>(file), {{"k1", "a.bundle"}, {"k2", "b.bundle"}},
         "Can not Deserialize SpriteAtlasMap, Reason: Sprite Atlas不允许文件名重名！c.bundle发现重名"},
        {"AssetBundleMD5", Read<AssetBundleMD5>(file), {{"k1", "c.bundle"}, {"k2", "b.bundle"}, {"k3", "d.bundle"}}, ""},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.table);
        // An empty message marks a table that is expected to read the whole file.
        EXPECT_EQ(c.result.first, c.message.empty());
        EXPECT_EQ(c.result.second, c.expected);
        if (!c.message.empty()) {
            EXPECT_TRUE(log->Contains(c.message));
        }
    }
    EXPECT_FALSE(log->Contains("Can not Deserialize AssetMD5"));
}

TEST_F(MapTablesTest, TablesRoundTripInInsertionOrder) {
    AssetMap assets;
    assets.Add("Assets/GameResources/Material/UiGrey.mat", "materials.bundle");
    assets.Add("Assets/Scenes/Battle.scene", "scenes/battle.bundle");
    std::ostringstream out;
    BinaryWriter w(out);
    assets.Serialize(w);
    AssetMap back;
    BinaryReader r(out.str());
    ASSERT_TRUE(back.Deserialize(r));
    EXPECT_EQ(back.GetAssetBundleName("Assets/Scenes/Battle.scene"), "scenes/battle.bundle");
    EXPECT_EQ(back.GetAssetBundleName("assets/scenes/battle.scene"), std::nullopt);  // ordinal keys
    EXPECT_EQ(back.Pairs().Pairs(), assets.Pairs().Pairs());

    LuaFileMap lua;
    // The lookup key is the file name without folders and without its last extension: main.lua
    // gives main, but login.lua.txt gives login.lua.
    lua.Init({"Assets/GameResources/Lua/main.lua", "Assets/GameResources/Lua/ui/login.lua.txt"});
    EXPECT_EQ(lua.GetLuaFullPath("main"), "Assets/GameResources/Lua/main.lua");
    EXPECT_EQ(lua.GetLuaFullPath("login.lua"), "Assets/GameResources/Lua/ui/login.lua.txt");
    EXPECT_THROW(lua.Init({"Other/main.lua"}), std::invalid_argument);

    SpriteAtlasMap atlas;
    atlas.Add("Icons", "Assets/UI/Icons.spriteatlas");
    try {
        atlas.Add("Icons", "Assets/Other/Icons.spriteatlas");
        // Reached only if the second Add did not throw.
        ADD_FAILURE();
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Sprite Atlas不允许文件名重名！Assets/Other/Icons.spriteatlas发现重名");
    }
    // The refused Add leaves the first path in place.
    EXPECT_EQ(atlas.GetAtlasPath("Icons"), "Assets/UI/Icons.spriteatlas");
}

TEST_F(MapTablesTest, Md5TableReusesTheSlotOfARemovedKey) {
    AssetBundleMD5 md5;
    md5.Set("a.bundle", "1");
    md5.Set("b.bundle", "2");
    md5.Set("c.bundle", "3");
    md5.Remove("b.bundle");
    // Removing a key that is not there does nothing.
    md5.Remove("missing.bundle");
    md5.Set("d.bundle", "4");
    md5.Set("a.bundle", "5");
    using Pairs = std::vector<std::pair<std::string, std::string>>;
    // Removing b.bundle frees the second slot and d.bundle takes it, so it is listed before
    // c.bundle although it was added later. Setting a.bundle again changes its value without
    // moving it.
    EXPECT_EQ(md5.MD5Map.Pairs(), (Pairs{{"a.bundle", "5"}, {"d.bundle", "4"}, {"c.bundle", "3"}}));
    EXPECT_EQ(md5.Get("b.bundle"), std::nullopt);
    // Reading adds to what the table holds.
    AssetBundleMD5 more;
    more.Set("z.bundle", "9");
    BinaryReader r(PairFile({{"a.bundle", "1"}}));
    ASSERT_TRUE(more.Deserialize(r));
    EXPECT_EQ(more.MD5Map.Count(), 2u);
    md5.Clear();
    EXPECT_EQ(md5.MD5Map.Count(), 0u);
}

TEST_F(MapTablesTest, UnsafeBundleNamesMakeTablesUnreadable) {
    // The last name needs its explicit length of 3, since a plain literal would end at the zero
    // byte.
    for (const std::string& bad : {std::string("/abs.bundle"), std::string("../up.bundle"), std::string("a\\b.bundle"), std::string("a\0b", 3)}) {
        SCOPED_TRACE(bad);
        AssetBundleMD5 md5;
        BinaryReader r1(PairFile({{"ok.bundle", "1"}, {bad, "2"}}));
        EXPECT_FALSE(md5.Deserialize(r1));
        // The record before the bad name stays in the table; the bad one is not added.
        EXPECT_EQ(md5.MD5Map.Count(), 1u);
        AssetMap assets;
        // Here the bundle name is the value, not the key as in the MD5 table, so the rule is
        // checked on the other half of the pair.
        BinaryReader r2(PairFile({{"Assets/a.png", bad}}));
        EXPECT_FALSE(assets.Deserialize(r2));
    }
}

}  // namespace
