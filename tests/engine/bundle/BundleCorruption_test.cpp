/*
 * Damages bundle bytes in many ways and checks that the loader answers with no bundle, or with a
 * bundle whose broken entry gives no asset, and logs an error. Each test builds a good bundle,
 * through SampleBundle or its own BundleWriter, then cuts, overwrites or flips bytes and loads the
 * result from a file, asynchronously or from memory. The log, the package folder and the player
 * come from the fixture. Asynchronous loads finish either through WaitForCompletion or by stepping
 * the player. The unreadable listener is static, so the test that sets it also clears it.
 */
#include "BundleTestContent.h"
#include "engine/bundle/AssetBundle.h"
#include "engine/bundle/AssetBundleCreateRequest.h"
#include "engine/bundle/AssetBundleRequest.h"
#include "engine/bundle/BundleFormat.h"
#include "engine/bundle/BundleWriter.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "support/PlayerFixture.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

class BundleCorruptionTest : public QXTest::PlayerFixture {};

// Every damaged file loads as no bundle, with an error, and never reads past its bytes
// (the sanitizer run checks the last part).
TEST_F(BundleCorruptionTest, DamagedFilesLoadAsNoBundle) {
    const std::string good = QXTest::SampleBundle(true);
    // Works on a copy, so each case differs from the good bundle in one byte; the offset must lie
    // inside the file.
    auto withByte = [&](size_t at, char value) {
        std::string s = good;
        s[at] = value;
        return s;
    };
    struct Case {
        const char* what;
        std::string bytes;
        const char* error;
    };
    // The expected texts tell the checks apart: byte 4 set to 9 is reported as version 9, and the
    // first byte after the header is the type of the first entry. Dropping a single byte at the
    // end already counts as truncated.
    std::vector<Case> cases = {
        {"empty", "", "too short"},
        {"header only partly", good.substr(0, 20), "too short"},
        {"foreign", std::string(200, 'x'), "not a bundle"},
        {"other version", withByte(4, 9), "version 9"},
        {"table cut", good.substr(0, BundleFormat::kHeaderSize + 10), "truncated"},
        {"data cut", good.substr(0, good.size() - 1), "truncated"},
        {"huge entry count", withByte(9, '\x7f'), "corrupt"},
        {"unknown entry type", withByte(BundleFormat::kHeaderSize, 99), "corrupt"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Several cases expect the same text, such as "truncated", so an entry left from the case
        // before would hide a missing error.
        log->Clear();
        std::string path = package.Write(std::string("bad/") + c.what, c.bytes).string();
        EXPECT_FALSE(AssetBundle::LoadFromFile(path));
        EXPECT_TRUE(log->Contains(c.error)) << (log->Texts().empty() ? "" : log->Texts().back());
        // The same file must also fail on the asynchronous path: the request still completes, but
        // holds no bundle.
        auto request = AssetBundle::LoadFromFileAsync(path);
        request->WaitForCompletion();
        EXPECT_TRUE(request->IsDone());
        EXPECT_FALSE(request->GetAssetBundle());
    }
}

TEST_F(BundleCorruptionTest, EveryTruncationIsRefusedOrReadsWithinBounds) {
    const std::string good = QXTest::SampleBundle(true);
    // Tries the prefixes of 0, 7, 14 and so on bytes. The full length is never reached, so each of
    // them must be refused.
    for (size_t n = 0; n < good.size(); n += 7) {
        auto bundle = AssetBundle::LoadFromMemory(good.substr(0, n));
        EXPECT_FALSE(bundle) << n;
    }
}

TEST_F(BundleCorruptionTest, FlippedPayloadBytesNeverCrash) {
    const std::string good = QXTest::SampleBundle(true);
    // Starts behind the header, so the flips hit the entry table and the payloads.
    for (size_t at = BundleFormat::kHeaderSize; at < good.size(); at += 5) {
        std::string bad = good;
        // XOR with a nonzero value changes the byte whatever it held.
        bad[at] = static_cast<char>(bad[at] ^ 0x5a);
        // Either outcome is fine here. A bundle that still loads is asked for all its assets, so
        // that damaged payloads reach the decoders too.
        if (auto bundle = AssetBundle::LoadFromMemory(bad)) {
            bundle->LoadAllAssets();
            bundle->Unload(true);
        }
    }
}

TEST_F(BundleCorruptionTest, MissingFile) {
    EXPECT_FALSE(AssetBundle::LoadFromFile(package.Str() + "/none.bundle"));
    EXPECT_TRUE(log->Contains("can not be opened"));
    auto request = AssetBundle::LoadFromFileAsync(package.Str() + "/none.bundle");
    // A missing file must not leave the request pending; it completes without a bundle.
    ASSERT_TRUE(player->StepUntil([&] { return request->IsDone(); }, 500));
    EXPECT_FALSE(request->GetAssetBundle());
}

// The listener hears of files that were read but are no bundle and of entries that do not
// decode, on every load path; a missing file or bytes from memory are not its business.
TEST_F(BundleCorruptionTest, TheUnreadableListenerHearsOfDamagedBytesOnly) {
    std::vector<std::string> heard;
    AssetBundle::SetUnreadableListener([&](const std::string& path, const std::string&) { heard.push_back(path); });
    BundleWriter w;
    std::string text;
    for (int i = 0; i < 400; ++i) text += "line " + std::to_string(i) + "\n";
    w.Add(BundleEntryType::TextAsset, "Assets/Text/long.txt", text, -1, true);
    const std::string good = w.Build();
    std::string entryDamaged = good;
    // Flips the last 40 bytes, the tail of the single entry's data. Header and table stay intact,
    // so the file still opens as a bundle and fails only when the entry is decoded.
    for (size_t i = entryDamaged.size() - 40; i < entryDamaged.size(); ++i) entryDamaged[i] = static_cast<char>(entryDamaged[i] ^ 0x5a);
    const std::string foreign = package.Write("bad/foreign.bundle", std::string(200, 'x')).string();
    const std::string damaged = package.Write("bad/entry.bundle", entryDamaged).string();
    const std::string missing = package.Str() + "/bad/none.bundle";

    EXPECT_FALSE(AssetBundle::LoadFromFile(foreign));
    EXPECT_FALSE(AssetBundle::LoadFromFile(missing));
    auto asyncForeign = AssetBundle::LoadFromFileAsync(foreign);
    auto asyncMissing = AssetBundle::LoadFromFileAsync(missing);
    ASSERT_TRUE(player->StepUntil([&] { return asyncForeign->IsDone() && asyncMissing->IsDone(); }, 500));
    EXPECT_FALSE(AssetBundle::LoadFromMemory(std::string(200, 'x')));
    // One report comes from the synchronous and one from the asynchronous load of the foreign
    // file; the missing file and the bytes from memory add none.
    EXPECT_EQ(heard, (std::vector<std::string>{foreign, foreign}));

    heard.clear();
    auto bundle = AssetBundle::LoadFromFile(damaged);
    ASSERT_TRUE(bundle);
    EXPECT_FALSE(bundle->LoadAsset("Assets/Text/long.txt"));
    auto request = bundle->LoadAssetAsync("Assets/Text/long.txt");
    ASSERT_TRUE(player->StepUntil([&] { return request->IsDone(); }, 500));
    EXPECT_FALSE(request->GetAsset());
    // Each failed attempt reports again, and it names the bundle's file, not the entry.
    EXPECT_EQ(heard, (std::vector<std::string>{damaged, damaged}));
    bundle->Unload(true);
    // The listener holds a reference to the local vector, so it must not outlive this test.
    AssetBundle::SetUnreadableListener(nullptr);
}

// A scene or an object template nested 10,000 objects deep is refused with an error,
// not walked until the stack runs out.
TEST_F(BundleCorruptionTest, DeeplyNestedEntriesAreRefusedCleanly) {
    std::string deep;
    // Two rounds instead of 10,000 would give {"children": [{"children": []}]}, so the text is
    // well-formed and only its depth is at fault.
    for (int i = 0; i < 10000; ++i) deep += "{\"children\": [";
    for (int i = 0; i < 10000; ++i) deep += "]}";
    BundleWriter w;
    w.Add(BundleEntryType::Scene, "Assets/Scenes/Deep.scene", "{\"objects\": [" + deep + "]}");
    w.Add(BundleEntryType::GameObject, "Assets/Prefab/Deep.prefab", deep);
    auto bundle = AssetBundle::LoadFromMemory(w.Build());
    // Opening the bundle does not parse the entries, so it succeeds; the refusal comes when the
    // scene or the template is asked for.
    ASSERT_TRUE(bundle);
    EXPECT_FALSE(SceneManager::LoadScene("Deep"));
    EXPECT_TRUE(log->Contains("Scene 'Deep' couldn't be loaded: scene entry 'Assets/Scenes/Deep.scene': document nested deeper than"));
    EXPECT_FALSE(bundle->LoadAsset<GameObject>("Assets/Prefab/Deep.prefab"));
    EXPECT_TRUE(log->Contains("document nested deeper than"));
    bundle->Unload(true);
}

}  // namespace
