/*
 * Tests the cache that finds a reference by class and path. One test runs thousands of random
 * steps beside a std::map and compares the two at each step; the other pins down key matching and
 * replacement with a few fixed calls.
 */
#include "framework/resource/ReferenceCache.h"

#include "framework/resource/AssetReference.h"

#include "engine/resources/TextAsset.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

using QXGame::Resource::AssetReferenceBase;
using QXGame::Resource::IAssetReference;
using QXGame::Resource::ReferenceCache;

namespace {

std::shared_ptr<IAssetReference> NewReference() { return std::make_shared<QXGame::Resource::AssetReference<Engine::TextAsset>>(); }

// The cache against a plain ordered map: random paths of every length the hash treats
// apart (empty, 1-3, 4-7, 8-16, longer), two reference classes, enough entries to grow
// the table several times, and erasures that must not cut probe runs short.
TEST(ReferenceCacheTest, AgreesWithAPlainMapThroughInsertsErasuresAndGrowth) {
    // The fixed seed, with plain remainders in place of library distributions, gives the same
    // sequence on every run.
    std::mt19937 random(7);
    std::vector<std::string> paths = {""};
    for (int i = 0; i < 600; ++i) {
        std::string p = "Assets/" + std::to_string(i);
        // Cuts or pads to 0 to 39 characters. For i = 27, length 4 gives "Asse" and length 12
        // gives "Assets/27bbb". Short cuts repeat, which is harmless because both maps compare by
        // value.
        p.resize(random() % 40, static_cast<char>('a' + i % 26));
        paths.push_back(p);
    }
    const size_t types[] = {0x1234, 0x9876};
    // Holds bare pointers; the cache's own references keep the objects alive.
    std::map<std::pair<size_t, std::string>, IAssetReference*> model;
    ReferenceCache cache;
    for (int step = 0; step < 20000; ++step) {
        const std::string& path = paths[random() % paths.size()];
        size_t type = types[random() % 2];
        auto key = std::make_pair(type, path);
        ReferenceCache::Entry* found = cache.Find(type, path);
        auto it = model.find(key);
        // Must be fatal, since the code below uses found and it as if they agree.
        ASSERT_EQ(found != nullptr, it != model.end()) << path;
        if (found) {
            EXPECT_EQ(found->reference.get(), it->second);
            EXPECT_EQ(found->counted, dynamic_cast<AssetReferenceBase*>(it->second));
            EXPECT_EQ(found->Path(), path);
            EXPECT_EQ(found->type, type);
        }
        // Misses insert and a third of hits erase, so the table settles at about three quarters of
        // the keys.
        if (found && random() % 3 == 0) {
            std::shared_ptr<IAssetReference> out = cache.Erase(*found);
            EXPECT_EQ(out.get(), it->second);
            model.erase(it);
        } else if (!found) {
            std::shared_ptr<IAssetReference> stand = NewReference();
            model[key] = stand.get();
            ReferenceCache::Entry& entry = cache.Assign(type, path, stand);
            EXPECT_EQ(entry.reference.get(), stand.get());
        }
        ASSERT_EQ(cache.Size(), model.size());
    }
    size_t visited = 0;
    cache.ForEach([&](const ReferenceCache::Entry& e) {
        ++visited;
        auto it = model.find({e.type, std::string(e.Path())});
        ASSERT_NE(it, model.end());
        EXPECT_EQ(e.reference.get(), it->second);
    });
    // Catches entries that ForEach skipped, which the checks inside the loop can't notice.
    EXPECT_EQ(visited, model.size());
    cache.Clear();
    EXPECT_EQ(cache.Size(), 0u);
    EXPECT_EQ(cache.Find(types[0], paths[1]), nullptr);
}

TEST(ReferenceCacheTest, TheClassIsPartOfTheKeyAndAssigningReplaces) {
    ReferenceCache cache;
    auto a = NewReference();
    auto b = NewReference();
    cache.Assign(1, "Assets/x.txt", a);
    EXPECT_EQ(cache.Find(2, "Assets/x.txt"), nullptr);
    // One character shorter, then the same length with a different last character: neither may
    // match.
    EXPECT_EQ(cache.Find(1, "Assets/x.tx"), nullptr);
    EXPECT_EQ(cache.Find(1, "Assets/x.txu"), nullptr);
    cache.Assign(1, "Assets/x.txt", b);
    EXPECT_EQ(cache.Size(), 1u);
    ASSERT_NE(cache.Find(1, "Assets/x.txt"), nullptr);
    EXPECT_EQ(cache.Find(1, "Assets/x.txt")->reference.get(), b.get());
    // Replacing must refresh counted along with reference, or it would still point at a.
    EXPECT_EQ(cache.Find(1, "Assets/x.txt")->counted, dynamic_cast<AssetReferenceBase*>(b.get()));
}

}  // namespace
