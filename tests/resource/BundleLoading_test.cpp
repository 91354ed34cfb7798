/*
 * Checks how text and material requests, their shared references and the bundle loaders beneath
 * them move through loading, failure, release and unloading. Requests go in through rm, frames are
 * stepped by hand, and the results are read from handles, callbacks, loader states and the log.
 * Because no frame passes unless a test steps one, a check made straight after a request sees the
 * state while the bundle is still on its way.
 */
#include "BundleFixture.h"

#include "framework/config/GameConfig.h"
#include "framework/config/PatchSetting.h"
#include "framework/resource/AssetReferenceBundleLoader.h"

#include "engine/runtime/Time.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace QXGame::Resource;
using Text = Engine::Ref<Engine::TextAsset>;

namespace {

using BundleLoadingTest = QXTest::BundleFixture;

// Gives a failed load a visible value, so a callback that got null can be told from one that never
// ran.
std::string Str(const Text& t) { return t ? t->GetText() : "null"; }

TEST_F(BundleLoadingTest, TwoCallersShareOneLoad) {
    std::vector<std::string> calls;
    auto h1 = rm.LoadTextAssetAsync("Assets/Text/a.txt", [&](const Text& t) { calls.push_back("1:" + Str(t)); });
    auto h2 = rm.LoadTextAssetAsync("Assets/Text/a.txt", [&](const Text& t) { calls.push_back("2:" + Str(t)); });
    // The second request joined the reference made by the first, so the count is 2 on a single
    // object. Callbacks then run in the order they were added.
    EXPECT_EQ(h1->InternalReference().RefCount(), 2);
    EXPECT_EQ(&h1->InternalReference(), &h2->InternalReference());
    ASSERT_TRUE(player->StepUntil([&] { return calls.size() == 2; }, 20));
    EXPECT_EQ(calls, (std::vector<std::string>{"1:alpha", "2:alpha"}));
    // Extra frames would show a callback that is delivered twice.
    player->StepFrames(3);
    EXPECT_EQ(calls.size(), 2u);
    EXPECT_EQ(Loader("text")->State(), BundleLoadState::Completed);
}

TEST_F(BundleLoadingTest, AutoReleaseUnloadsUnheldContentAndALaterRequestLoadsAgain) {
    std::string seen;
    // The callback copies the text out, because with true as the last argument the handle is no
    // longer valid once the load has been reported.
    auto h = rm.LoadTextAssetAsync("Assets/Text/b.txt", [&](const Text& t) { seen = Str(t); }, true);
    ASSERT_TRUE(player->StepUntil([&] { return !seen.empty(); }, 20));
    EXPECT_EQ(seen, "beta");
    EXPECT_FALSE(h->IsValid());
    EXPECT_EQ(rm.CachedReferenceCount(), 0u);  // asset, bundle and loader references all went
    EXPECT_EQ(Loader("text")->State(), BundleLoadState::None);
    EXPECT_EQ(LoadedBundles(), 0u);

    auto again = rm.LoadTextAssetAsync("Assets/Text/b.txt");
    // The request itself starts the bundle load; no frame has been stepped since.
    EXPECT_EQ(Loader("text")->State(), BundleLoadState::AsyncLoading);
    ASSERT_TRUE(player->StepUntil([&] { return again->IsDone(); }, 20));
    EXPECT_EQ(again->Result()->GetText(), "beta");
}

TEST_F(BundleLoadingTest, AHandleIsInvalidAfterReleaseAndAfterRecycling) {
    auto h = rm.LoadTextAssetAsync("Assets/Text/a.txt");
    ASSERT_TRUE(player->StepUntil([&] { return h->IsDone(); }, 20));
    // Keeps the bare address so the test can see the same object come back for b.txt. The old
    // handle must stay invalid even then, so validity can't rest on the address alone.
    auto* object = &h->InternalReference();
    h->Release();
    EXPECT_FALSE(h->IsValid());
    EXPECT_THROW((void)h->Result(), InvalidReferenceException);
    auto other = rm.LoadTextAssetAsync("Assets/Text/b.txt");
    EXPECT_EQ(&other->InternalReference(), object);  // recycled for another path
    EXPECT_FALSE(h->IsValid());
    EXPECT_TRUE(other->IsValid());
}

TEST_F(BundleLoadingTest, ASynchronousLoadWhileTheBundleLoadsFailsAndALaterRequestSucceeds) {
    std::vector<std::string> calls;
    auto async = rm.LoadTextAssetAsync("Assets/Text/a.txt", [&](const Text& t) { calls.push_back(Str(t)); });
    auto sync = rm.LoadTextAsset("Assets/Text/a.txt");
    // The asynchronous caller is told of the failure at once, inside the synchronous call, since
    // both requests share one reference. That is its only call: the bundle's later arrival must
    // not add a second.
    EXPECT_EQ(calls, std::vector<std::string>{"null"});
    EXPECT_TRUE(sync->IsError());
    EXPECT_TRUE(log->Contains("Resource Error，m_Dependency Result 为空: Cant Find AssetBundle of Assets/Text/a.txt"));
    player->StepFrames(5);  // the bundle arrives; the abandoned asset request changes nothing
    EXPECT_EQ(calls.size(), 1u);
    EXPECT_TRUE(sync->IsError());
    EXPECT_EQ(Loader("text")->State(), BundleLoadState::Completed);

    // With the bundle loaded, both forms succeed.
    auto now = rm.LoadTextAsset("Assets/Text/a.txt");
    // No frame is stepped here: with the bundle in memory a synchronous request is done on return.
    // It also shows that the earlier failure doesn't stick to the path, though both failed handles
    // are still held.
    EXPECT_TRUE(now->IsDone());
    EXPECT_EQ(now->Result()->GetText(), "alpha");
    // Two matches the two LoadTextAsset calls, the failed one and the one that worked.
    EXPECT_EQ(log->Count("为了兼容小游戏平台，请使用异步接口LoadAssetAsync进行资源加载，Assets/Text/a.txt"), 2u);
}

TEST_F(BundleLoadingTest, UnloadWhileLoadingAndTheWithdrawnUnload) {
    auto loader = Loader("text");
    std::vector<std::string> calls;
    // Unload while loading, no further request: unloaded on arrival, nobody called.
    loader->AddCompleted([&](const Engine::Ref<Engine::AssetBundle>&) { calls.push_back("early"); });
    loader->LoadAsync();
    loader->Unload();
    // A load in flight can't be dropped on the spot, so the loader waits in Unloading and reaches
    // None only after frames have passed.
    EXPECT_EQ(loader->State(), BundleLoadState::Unloading);
    player->StepFrames(3);
    EXPECT_EQ(loader->State(), BundleLoadState::None);
    EXPECT_EQ(LoadedBundles(), 0u);
    EXPECT_TRUE(calls.empty());

    // Withdrawn: only subscribers added after the Unload are called, and the bundle stays.
    loader->AddCompleted([&](const Engine::Ref<Engine::AssetBundle>&) { calls.push_back("before unload"); });
    loader->LoadAsync();
    loader->Unload();
    // Added between Unload and the new LoadAsync. The Unload had already dropped "before unload",
    // so the list ends as just "after", with a real bundle and not null.
    loader->AddCompleted([&](const Engine::Ref<Engine::AssetBundle>& b) { calls.push_back(b ? "after" : "after:null"); });
    loader->LoadAsync();
    EXPECT_EQ(loader->State(), BundleLoadState::AsyncLoading);
    player->StepFrames(3);
    EXPECT_EQ(calls, std::vector<std::string>{"after"});
    EXPECT_TRUE(loader->IsLoaded());
    EXPECT_EQ(LoadedBundles(), 1u);
    // A subscriber on a loaded loader is ignored.
    loader->AddCompleted([&](const Engine::Ref<Engine::AssetBundle>&) { calls.push_back("late"); });
    player->StepFrames(2);
    EXPECT_EQ(calls.size(), 1u);
    // Unlike the unload during loading above, this one takes effect immediately, with no frame in
    // between.
    loader->Unload();
    EXPECT_EQ(LoadedBundles(), 0u);
}

TEST_F(BundleLoadingTest, ReleasingTheLastHolderWhileTheBundleLoadsUnloadsItOnArrival) {
    auto h = rm.LoadTextAssetAsync("Assets/Text/a.txt");
    h->Release();
    EXPECT_EQ(Loader("text")->State(), BundleLoadState::Unloading);
    // A different asset of the same bundle is enough to turn Unloading back into AsyncLoading,
    // because the state belongs to the bundle and not to the path.
    auto again = rm.LoadTextAssetAsync("Assets/Text/b.txt");  // withdraws the unload
    EXPECT_EQ(Loader("text")->State(), BundleLoadState::AsyncLoading);
    ASSERT_TRUE(player->StepUntil([&] { return again->IsDone(); }, 20));
    EXPECT_EQ(again->Result()->GetText(), "beta");
    again->Release();
    EXPECT_EQ(LoadedBundles(), 0u);
}

TEST_F(BundleLoadingTest, TwoBundlesShareADependencyThatStaysWhileEitherIsHeld) {
    EXPECT_EQ(rm.GetAllDependencies("mat_a.bundle").size(), 1u);
    auto a = rm.LoadMaterialAsync("Assets/Mat/A.mat");
    auto b = rm.LoadMaterialAsync("Assets/Mat/B.mat");
    ASSERT_TRUE(player->StepUntil([&] { return a->IsDone() && b->IsDone(); }, 20));
    // This pointer keeps the loader object reachable for the checks but doesn't count as a holder
    // of the bundle, which still unloads at the end.
    auto shared = Loader("shared");
    EXPECT_TRUE(shared->IsLoaded());
    auto look = rm.GetReference<AssetBundleLoader>("shared.bundle");
    EXPECT_EQ(look->RefCount(), 3);  // the two bundle references and this look
    // GetReference took a count of its own, so it must be given back or the bundle would never
    // unload. The count goes from 3 to 2 here, to 1 when a is released and to 0 with b.
    look->Release();
    a->Release();
    EXPECT_TRUE(shared->IsLoaded());
    EXPECT_FALSE(Loader("mat_a")->IsLoaded());
    b->Release();
    EXPECT_FALSE(shared->IsLoaded());
    EXPECT_EQ(LoadedBundles(), 0u);
}

TEST_F(BundleLoadingTest, AnUnknownPathFailsBeforeLoadAsyncReturns) {
    bool called = false;
    // Starts out non-null, so finding it empty afterwards proves that the callback was handed
    // null.
    Text got = Engine::Object::Create<Engine::TextAsset>("x");
    auto h = rm.LoadTextAssetAsync("Assets/Nope.txt", [&](const Text& t) {
        called = true;
        got = t;
    });
    EXPECT_TRUE(called);
    EXPECT_FALSE(got);
    EXPECT_TRUE(h->IsError());
    EXPECT_TRUE(log->ContainsExact("Resource Error: Cant Find AssetBundle of Assets/Nope.txt, typeis AssetReference<TextAsset>, Assets/Nope.txt"));
}

TEST_F(BundleLoadingTest, ABundleNameTheManifestDoesNotListFailsItsLoaderReference) {
    auto h = rm.LoadAssetBundleAsync("missing.bundle");
    EXPECT_TRUE(log->Contains("Resource Error，m_Loader 为空: Cant Find AssetBundle of missing.bundle, typeis AssetReferenceBundleLoader, missing.bundle"));
    player->StepFrames(3);
    EXPECT_TRUE(h->IsError());
    h->Release();
}

TEST_F(BundleLoadingTest, AScrambledBundleIsExactlyTheHeaderLongerAndLoadsPastIt) {
    auto loader = Loader("text");
    auto plain = std::filesystem::file_size(data.Path() / "build" / "AssetBundles" / "text.bundle");
    EXPECT_EQ(std::filesystem::file_size(loader->FilePath()), plain + QXGame::Config::GameConfig::ABEncryptLength);
    loader->Load();
    // Load is synchronous, so the bundle is there without a frame. Finding the asset shows that
    // the extra header bytes were skipped, which the size check alone can't.
    ASSERT_TRUE(loader->AssetBundle());
    EXPECT_TRUE(loader->AssetBundle()->Contains("Assets/Text/a.txt"));
    loader->Unload();
}

TEST_F(BundleLoadingTest, PathsAreComputedOnceAndFollowTheReadSource) {
    auto loader = Loader("text");
    EXPECT_EQ(loader->StreamingDataPath(), package.Str() + "/StreamingAssets/AssetBundles/text.bundle");
    EXPECT_EQ(loader->FilePath(), loader->StreamingDataPath());
    const std::string persistent = loader->PersistentDataPath();
    EXPECT_EQ(persistent, QXGame::Config::PatchSetting::Instance().PatchFullPath() + "/AssetBundles/text.bundle");
    // False although the packaged file is present, so IsExist doesn't speak for the package copy.
    EXPECT_FALSE(loader->IsExist());
    imp->Manifest()->SetReadSource("text.bundle");
    EXPECT_EQ(loader->FilePath(), persistent);
    QXGame::Config::PatchSetting::Instance().PatchPath = "Elsewhere";
    EXPECT_EQ(loader->PersistentDataPath(), persistent);
    // PatchSetting is shared by the whole process, as is the URL source below, so both are set
    // again before the test ends. The checks between are EXPECT and not ASSERT, which lets these
    // lines run even after a mismatch.
    QXGame::Config::PatchSetting::Instance().PatchPath = "DynamicContent";
    AssetBundleLoader::SetPatchURLSource([] { return std::string("http://127.0.0.1:1/cdn/debug/Android"); });
    // The remote name carries the hash between stem and extension, while the local paths use plain
    // text.bundle.
    EXPECT_EQ(loader->URL(), "http://127.0.0.1:1/cdn/debug/Android/AssetBundles/text_" + loader->Hash + ".bundle");
    AssetBundleLoader::SetPatchURLSource(nullptr);
}

}  // namespace
