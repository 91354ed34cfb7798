/*
 * Tests the resource manager over its asset bundle back end, and in a few cases over the editor
 * back end. The typical case starts a request, steps the player until a callback or handle reports
 * the end, then checks reference counts, recorded instances and loaded bundles as holders let go.
 * Loads need frames to finish, so what is checked before the first step is the state while a
 * request is still pending. Two tests use the global manager instead of the fixture's own, because
 * the atlas loader on the coroutine runner works with that one, and they clear it before they end.
 */
#include "BundleFixture.h"

#include "framework/common/CoroutineRunner.h"
#include "framework/config/PatchSetting.h"
#include "framework/resource/AssetReferenceAssetBundle.h"
#include "framework/resource/AssetReferenceBundleLoader.h"
#include "framework/resource/AssetReferenceSprite.h"
#include "framework/resource/BinaryWriter.h"
#include "framework/resource/ResourceManagerImp_editor.h"
#include "framework/resource/SpriteAtlasLoader.h"

#include "engine/assets/SpriteAtlasManager.h"
#include "engine/runtime/Time.h"
#include "engine/scene/SceneManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <sstream>
#include <thread>
#include <type_traits>
#include <string>

using namespace QXGame::Resource;

namespace {

using BundleBackEndTest = QXTest::BundleFixture;

// LoadLuaFile answers within the call and does not start a load itself. It depends on the bundle
// handle taken by PreloadLuaAssetBundle, so it returns null before the preload, while the preload
// is running, and again after ClearAllResource has dropped the handle.
TEST_F(BundleBackEndTest, LuaFilesNeedThePreloadFirst) {
    EXPECT_EQ(rm.LoadLuaFile("main"), nullptr);
    EXPECT_TRUE(log->ContainsExact("Need LoadLuaAssetBundle first"));
    EXPECT_TRUE(log->ContainsExact("cant find lua file at path main"));
    bool preloaded = false;
    imp->PreloadLuaAssetBundle([&] { preloaded = true; });
    // Emptied so that the next check cannot be met by the same message from the first call.
    log->Clear();
    EXPECT_EQ(rm.LoadLuaFile("main"), nullptr);  // still loading
    EXPECT_TRUE(log->ContainsExact("Need LoadLuaAssetBundle first"));
    ASSERT_TRUE(player->StepUntil([&] { return preloaded; }, 20));
    auto text = rm.LoadLuaFile("main");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->GetText(), "print('main')");
    EXPECT_EQ(rm.LoadLuaFile("nope"), nullptr);
    EXPECT_TRUE(log->ContainsExact("Don't find lua file:nope"));
    rm.ClearAllResource();
    log->Clear();
    EXPECT_EQ(rm.LoadLuaFile("main"), nullptr);
    EXPECT_TRUE(log->ContainsExact("Need LoadLuaAssetBundle first"));
    EXPECT_EQ(LoadedBundles(), 0u);  // the back end's handle was the only holder
}

// The scene record stands for one hold on the bundle. The first unload removes the record and
// gives the hold back; the second finds no record and so must not release anything again.
TEST_F(BundleBackEndTest, ASceneInABundleIsLoadedAndUnloaded) {
    rm.LoadScene("Assets/Scenes/Arena");
    EXPECT_TRUE(imp->HasSceneRecord("Assets/Scenes/Arena"));
    // LoadScene is called without a callback, so the appearance of the scene's root object is the
    // sign that loading is done.
    ASSERT_TRUE(player->StepUntil([] { return Engine::GameObject::Find("ArenaRoot") != nullptr; }, 20));
    EXPECT_TRUE(Loader("scenes")->IsLoaded());
    rm.UnLoadScene("Assets/Scenes/Arena");
    EXPECT_FALSE(imp->HasSceneRecord("Assets/Scenes/Arena"));
    EXPECT_FALSE(Loader("scenes")->IsLoaded());  // released once: the bundle goes at once
    rm.UnLoadScene("Assets/Scenes/Arena");  // only asks the engine
    EXPECT_EQ(rm.CachedReferenceCount(), 0u);
}

// The atlas form of the path is split at its last slash: "Assets/UI/Icons/icon_gold" becomes the
// atlas "Assets/UI/Icons.spriteatlas" with the sprite name icon_gold in brackets. The texture form
// already carries the brackets and goes to the texture file instead.
TEST_F(BundleBackEndTest, SpritesComeFromTheAtlasByNameOrFromTheTexturesSprites) {
    std::string fromAtlas, fromTexture;
    auto a = rm.LoadSpriteFromSpriteAtlasAsync("Assets/UI/Icons/icon_gold", [&](const Engine::Ref<Engine::Sprite>& s) { fromAtlas = s ? s->GetName() : "null"; });
    auto b = rm.LoadSpriteFromSpriteAtlasAsync("Assets/UI/Icons/icon_gem");
    auto t = rm.LoadAssetAsync<Engine::Sprite>("Assets/UI/icons.png[icon_gem]", [&](const Engine::Ref<Engine::Sprite>& s) { fromTexture = s ? s->GetName() : "null"; });
    EXPECT_EQ(a->GetID(), "Assets/UI/Icons.spriteatlas[icon_gold]");
    // GetReference adds a hold of its own, which is why it shows up in the count and has to be
    // released by hand. The texture request is not counted here, since it does not go through the
    // atlas.
    auto atlasRef = rm.GetReference<Engine::SpriteAtlas>("Assets/UI/Icons.spriteatlas");
    EXPECT_EQ(atlasRef->RefCount(), 3);  // two sprites and this look
    atlasRef->Release();
    ASSERT_TRUE(player->StepUntil([&] { return !fromAtlas.empty() && !fromTexture.empty(); }, 20));
    EXPECT_EQ(fromAtlas, "icon_gold");
    EXPECT_EQ(fromTexture, "icon_gem");
    // The same name in the texture is a different request with its own result.
    EXPECT_NE(&a->InternalReference(), &t->InternalReference());
    auto none = rm.LoadAssetAsync<Engine::Sprite>("Assets/UI/icons.png");
    ASSERT_TRUE(player->StepUntil([&] { return none->IsError(); }, 20));  // no sprite name, no sprite
}

// ReferenceType::Of gives one object per reference class, so comparing addresses compares classes.
// Material has no class of its own and falls back to the general AssetReference template.
TEST_F(BundleBackEndTest, TheBackEndChoosesTheReferenceClassByResultType) {
    EXPECT_EQ(&imp->GetReferenceType<Engine::Sprite>(), &ReferenceType::Of<AssetReferenceSprite>());
    EXPECT_EQ(&imp->GetReferenceType<Engine::AssetBundle>(), &ReferenceType::Of<AssetReferenceAssetBundle>());
    EXPECT_EQ(&imp->GetReferenceType<AssetBundleLoader>(), &ReferenceType::Of<AssetReferenceBundleLoader>());
    EXPECT_EQ(&imp->GetReferenceType<Engine::Material>(), &ReferenceType::Of<AssetReference<Engine::Material>>());
}

// A copy can be given back through its object or through its handle, and both ways lead to the
// same record. The prefab bundle stays loaded until the last copy's record is gone.
TEST_F(BundleBackEndTest, InstancesAreRecordedAndReleasedWithTheirObject) {
    Engine::Ref<Engine::GameObject> fromCallback;
    auto h = rm.InstantiateAsync("Assets/Prefab/Panel.prefab", [&](const Engine::Ref<Engine::GameObject>& go) {
        fromCallback = go;
        EXPECT_EQ(rm.RecordedInstanceCount(), 0u);  // the caller runs before the record
    });
    ASSERT_TRUE(player->StepUntil([&] { return h->IsDone(); }, 20));
    ASSERT_TRUE(fromCallback);
    EXPECT_EQ(fromCallback->GetName(), "Panel(Clone)");
    EXPECT_EQ(rm.RecordedInstanceCount(), 1u);

    // Works without waiting because the first copy still holds the template. The result is a
    // second object with a record of its own.
    auto sync = rm.Instantiate("Assets/Prefab/Panel.prefab");  // the template is loaded now
    ASSERT_TRUE(sync->IsDone());
    EXPECT_NE(sync->Result(), fromCallback);
    EXPECT_EQ(rm.RecordedInstanceCount(), 2u);

    auto stranger = Engine::GameObject::Create("stranger");
    // An object the manager did not create has no record, so the call reports false and leaves the
    // count at two.
    EXPECT_FALSE(rm.ReleaseInstance(stranger));
    // Releasing by object also ends the handle that made it. The object itself goes only at the
    // end of the frame, so the count drops to one before the step and the Ref turns null after it.
    EXPECT_TRUE(rm.ReleaseInstance(fromCallback));
    EXPECT_FALSE(h->IsValid());
    EXPECT_EQ(rm.RecordedInstanceCount(), 1u);
    player->Step();
    EXPECT_FALSE(fromCallback);  // destroyed at the end of the frame
    rm.ReleaseInstance(*sync);
    EXPECT_EQ(rm.RecordedInstanceCount(), 0u);
    EXPECT_FALSE(Loader("prefabs")->IsLoaded());
}

// The returned handle is a temporary that is gone before the first frame. The pending request
// therefore has to stay alive without the caller, and afterwards the record is what holds the
// copy.
TEST_F(BundleBackEndTest, AnInstanceCompletesAndIsRecordedWhenTheCallerDropsItsHandle) {
    Engine::Ref<Engine::GameObject> copy;
    int calls = 0;
    rm.InstantiateAsync("Assets/Prefab/Panel.prefab", [&](const Engine::Ref<Engine::GameObject>& go) {
        ++calls;
        copy = go;
    });  // the usual call form: the handle is not kept
    ASSERT_TRUE(player->StepUntil([&] { return calls > 0; }, 20));
    ASSERT_TRUE(copy);
    EXPECT_EQ(rm.RecordedInstanceCount(), 1u);
    EXPECT_TRUE(rm.ReleaseInstance(copy));
    player->Step();
    EXPECT_FALSE(copy);  // destroyed through its record
    EXPECT_EQ(rm.RecordedInstanceCount(), 0u);
    EXPECT_FALSE(Loader("prefabs")->IsLoaded());
    EXPECT_EQ(rm.CachedReferenceCount(), 0u);

    // A failed copy is given back when nobody holds it; a held one stays the caller's.
    for (bool keep : {false, true}) {
        SCOPED_TRACE(keep);
        bool answered = false;
        // answered turns true only when the callback delivers null, so the wait below also proves
        // that the failure was reported.
        auto h = rm.InstantiateAsync("Assets/Prefab/Missing.prefab", [&](const Engine::Ref<Engine::GameObject>& go) { answered = !go; });
        if (!keep) h.reset();
        ASSERT_TRUE(player->StepUntil([&] { return answered; }, 20));
        player->Step();
        EXPECT_EQ(rm.RecordedInstanceCount(), 0u);
        EXPECT_EQ(rm.CachedReferenceCount(), keep ? 1u : 0u);  // the template's reference
        if (keep) {
            // A held handle stays valid in its error state and still counts as a holder of the
            // template's reference; the count goes from one to zero only with the explicit
            // Release.
            ASSERT_TRUE(h->IsValid());
            EXPECT_TRUE(h->IsError());
            h->Release();
            EXPECT_EQ(rm.CachedReferenceCount(), 0u);
        }
    }
}

// The record has to be found through a Ref that already reads as null. Otherwise a copy destroyed
// by its owner would keep its record, the template and the bundle for good.
TEST_F(BundleBackEndTest, ReleasingACopyTheCallerDestroyedGivesBackItsRecord) {
    struct Case {
        const char* name;
        bool immediate;
    };
    for (Case c : {Case{"destroyed at once", true}, Case{"destroyed at the end of the frame", false}}) {
        SCOPED_TRACE(c.name);
        // A synchronous copy needs its template loaded already.
        auto prefab = rm.LoadPrefabAsync("Assets/Prefab/Panel.prefab");
        ASSERT_TRUE(player->StepUntil([&] { return prefab->IsDone(); }, 20));
        auto h = rm.Instantiate("Assets/Prefab/Panel.prefab");
        // From here the copy alone keeps the template. If this hold stayed, the cached reference
        // count at the end would be one instead of zero.
        prefab->Release();
        ASSERT_TRUE(h->IsDone());
        Engine::Ref<Engine::GameObject> copy = h->Result();
        // Both ways end with a null Ref; Destroy needs one step because it takes effect at the end
        // of the frame.
        if (c.immediate) Engine::Object::DestroyImmediate(copy);
        else {
            Engine::Object::Destroy(copy);
            player->Step();
        }
        ASSERT_FALSE(copy);
        EXPECT_TRUE(rm.ReleaseInstance(copy));
        EXPECT_FALSE(h->IsValid());
        EXPECT_EQ(rm.RecordedInstanceCount(), 0u);
        EXPECT_EQ(rm.CachedReferenceCount(), 0u);
        EXPECT_FALSE(Loader("prefabs")->IsLoaded());
    }
}

// The bundle name is used with and without its extension, and both must lead to the same counted
// reference. With two separate references, releasing one could unload the bundle while the back
// end still reads Lua files from it.
TEST_F(BundleBackEndTest, TheLuaBundleIsOneReferenceWhicheverSpellingIsUsed) {
    bool preloaded = false;
    imp->PreloadLuaAssetBundle([&] { preloaded = true; });
    ASSERT_TRUE(player->StepUntil([&] { return preloaded; }, 20));
    for (const char* spelling : {"script_lua", "script_lua.bundle"}) {
        SCOPED_TRACE(spelling);
        auto h = rm.LoadAssetBundleAsync(spelling);
        ASSERT_TRUE(player->StepUntil([&] { return h->IsDone(); }, 20));
        // A second reference for the other spelling would show a count of one here.
        EXPECT_EQ(h->InternalReference().RefCount(), 2);  // the back end's and this one
        h->Release();
        EXPECT_TRUE(rm.LoadLuaFile("main"));
    }
    // An asset of the Lua bundle: the asset map names its bundle "script_lua.bundle".
    auto text = rm.LoadTextAssetAsync("Assets/Lua/main.lua");
    ASSERT_TRUE(player->StepUntil([&] { return text->IsDone(); }, 20));
    // Gives back the hold this asset had on the bundle. The back end's hold must remain, which the
    // next two checks confirm by reading a file and looking at the loader.
    text->Release();
    EXPECT_TRUE(rm.LoadLuaFile("main"));
    EXPECT_TRUE(Loader("script_lua")->IsLoaded());
    EXPECT_EQ(rm.GetReference<AssetBundleLoader>("script_lua.bundle").get(), rm.GetReference<AssetBundleLoader>("script_lua").get());
}

// The callback throws away or replaces the manifest whose initialization is just ending. Whatever
// runs after the callback must therefore not depend on the old manifest, and the bundles read for
// the start must still be unloaded.
TEST_F(BundleBackEndTest, AnInitCallbackMayDropOrReplaceTheManifest) {
    const std::string bytes = ReadPackageFile("MasterManifest");
    struct Case {
        const char* name;
        std::function<void()> inCallback;
    };
    const Case cases[] = {
        {"ClearAllResource", [&] { rm.ClearAllResource(); }},
        {"a new manifest", [&] { ASSERT_TRUE(imp->LoadManifestFromMemory(bytes)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Loaded anew for each case, since the callback of the case before may have cleared the
        // manifest.
        ASSERT_TRUE(imp->LoadManifestFromMemory(bytes));
        int calls = 0;
        rm.InitManifest([&] {
            ++calls;
            c.inCallback();
        });
        // Steps a fixed number of frames instead of stopping at the callback, so a second call or
        // work that follows the callback would still show up in the checks.
        player->StepFrames(10);
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(LoadedBundles(), 0u);  // both bundles read and unloaded
    }
}

// The atlas loader is a component on the coroutine runner's object, so destroying that object
// takes the loader away with a request still open. The reference taken for that request must be
// given back all the same.
TEST_F(BundleBackEndTest, AtlasRequestsPendingWhenTheRunnerIsTornDownAreGivenBack) {
    ResourceManager& global = ResourceManager::Instance();
    global.PreInit();
    ASSERT_TRUE(ResourceManagerImp_AB::Instance()->LoadManifestFromMemory(ReadPackageFile("MasterManifest")));
    bool ready = false;
    global.InitManifest([&] { ready = true; });
    ASSERT_TRUE(player->StepUntil([&] { return ready; }, 20));
    auto runner = QXGame::CoroutineRunner::Instance();
    auto loader = runner->GetGameObject().GetComponent<SpriteAtlasLoader>();
    ASSERT_TRUE(Engine::SpriteAtlasManager::RequestAtlas("Icons", [](Engine::Ref<Engine::SpriteAtlas>) {}));
    ASSERT_EQ(loader->PendingCount(), 1u);
    // A reload's teardown destroys the runner's object while the atlas still loads.
    Engine::Object::DestroyImmediate(Engine::Ref<Engine::GameObject>(&runner->GetGameObject()));
    player->StepFrames(10);
    // Checked before ClearAllResource, so the zero is due to the teardown and not to the general
    // clearing below.
    EXPECT_EQ(global.CachedReferenceCount(), 0u);
    EXPECT_EQ(LoadedBundles(), 0u);
    global.ClearAllResource();
    global.Reset();
}

// The loader keeps its request until the atlas has been handed over, and then lets go by the next
// frame at the latest. Nothing else holds the atlas here, so its reference leaves the cache as
// well.
TEST_F(BundleBackEndTest, ALateBindingAtlasIsReleasedInTheFrameAfterItCompletes) {
    ResourceManager& global = ResourceManager::Instance();
    global.PreInit();
    auto* globalImp = ResourceManagerImp_AB::Instance();
    ASSERT_TRUE(globalImp->LoadManifestFromMemory(ReadPackageFile("MasterManifest")));
    bool ready = false;
    global.InitManifest([&] { ready = true; });
    ASSERT_TRUE(player->StepUntil([&] { return ready; }, 20));
    auto loader = QXGame::CoroutineRunner::Instance()->GetGameObject().GetComponent<SpriteAtlasLoader>();
    ASSERT_TRUE(loader);

    // Minus one means not answered yet; the wait below ends as soon as the callback stores a real
    // frame number.
    int completedFrame = -1;
    std::string got;
    ASSERT_TRUE(Engine::SpriteAtlasManager::RequestAtlas("Icons", [&](Engine::Ref<Engine::SpriteAtlas> atlas) {
        got = atlas ? atlas->Tag() : "null";
        completedFrame = Engine::Time::FrameCount();
    }));
    EXPECT_EQ(loader->PendingCount(), 1u);
    ASSERT_TRUE(player->StepUntil([&] { return completedFrame >= 0; }, 20));
    EXPECT_EQ(got, "Icons");
    // The release may come in the frame of the answer or in the one after it, so one more step is
    // allowed. If the answer came in frame 12, the request must be gone in frame 13.
    if (loader->PendingCount() != 0) player->Step();
    EXPECT_EQ(loader->PendingCount(), 0u);
    EXPECT_LE(Engine::Time::FrameCount(), completedFrame + 1);
    EXPECT_EQ(global.CachedReferenceCount(), 0u);  // nothing else held it: unloaded

    bool unknownAnswered = false;
    Engine::SpriteAtlasManager::RequestAtlas("NoSuchTag", [&](Engine::Ref<Engine::SpriteAtlas> atlas) { unknownAnswered = !atlas; });
    // Checked without a step in between: an unknown tag gets its null within the call, and no
    // request is left open.
    EXPECT_TRUE(unknownAnswered);
    EXPECT_EQ(loader->PendingCount(), 0u);
    global.ClearAllResource();
    global.SetImp(nullptr);
}

// Builds the bytes of a manifest that lists the given bundles. The other loader arguments are the
// same for every entry, so only the names decide how a start with this manifest goes.
std::string ManifestOf(std::vector<std::string> names) {
    MasterManifest m;
    for (auto& n : names) m.AddAssetBundleLoader(std::make_shared<AssetBundleLoader>(n, 1, "0", "h"));
    std::ostringstream s;
    BinaryWriter w(s);
    m.Serialize(w);
    return s.str();
}

// Each case stops the start one stage later: no manifest at all, a manifest without the map
// bundle, and a manifest that names the map bundle while its file is gone. Each must call the
// failure callback once and the success callback not at all.
TEST_F(BundleBackEndTest, AStartThatCanNeverCompleteIsReportedOnce) {
    struct Case {
        const char* name;
        std::function<void(ResourceManagerImp_AB&)> prepare;
    };
    const Case cases[] = {
        {"no manifest", [](ResourceManagerImp_AB& i) { i.ClearAllResource(); }},
        {"no map bundle in the manifest", [](ResourceManagerImp_AB& i) { ASSERT_TRUE(i.LoadManifestFromMemory(ManifestOf({"AssetBundles"}))); }},
        {"map bundle file missing", [](ResourceManagerImp_AB& i) { ASSERT_TRUE(i.LoadManifestFromMemory(ManifestOf({"AssetBundles", "asset_map.bundle", "gone.bundle"}))); }},
    };
    // Done once for all cases; only the last one gets as far as looking for the file.
    std::filesystem::remove(package.Path() / "StreamingAssets" / "AssetBundles" / "asset_map.bundle");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log->Clear();
        c.prepare(*imp);
        int finished = 0, failed = 0;
        rm.InitManifest([&] { ++finished; }, [&] { ++failed; });
        // Runs on past the failure, so a second report in a later frame would raise the counts
        // checked below.
        player->StepFrames(10);
        EXPECT_EQ(finished, 0);
        EXPECT_EQ(failed, 1);
        EXPECT_EQ(log->Count("MasterManifest Init failed: "), 1u);
    }
}

TEST_F(BundleBackEndTest, TheManifestIsReadFromThePackageThePatchFolderOrMemory) {
    // Starts without a manifest, so the one the loop waits for can only come from the coroutine
    // started next.
    imp->ClearAllResource();
    auto host = QXGame::CoroutineRunner::Instance();
    host->StartCoroutine(imp->LoadStreamingAssetManifest());
    // The package is read through a file transfer on the network thread.
    for (int i = 0; i < 2000 && !imp->Manifest(); ++i) {
        // The transfer runs in real time on another thread, so each step is paired with a short
        // sleep. 2000 rounds of at least 1 ms give it two seconds or more before the test fails.
        player->Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(imp->Manifest());
    EXPECT_TRUE(Loader("text"));

    EXPECT_FALSE(imp->LoadDownloadedManifest());  // nothing downloaded yet
    std::filesystem::path patch = QXGame::Config::PatchSetting::Instance().PatchFullPath();
    std::filesystem::create_directories(patch);
    // Putting the package's manifest into the patch folder takes the place of a download.
    std::filesystem::copy_file(package.Path() / "StreamingAssets" / "MasterManifest", patch / "MasterManifest");
    EXPECT_TRUE(imp->LoadDownloadedManifest());
    // The length is passed explicitly because the bytes contain zeros; built from the literal
    // alone, the string would end after its first byte.
    EXPECT_FALSE(imp->LoadManifestFromMemory(std::string("\x05\0\0\0", 4)));  // five records announced, none there
    // A failed read leaves no manifest at all, not the one loaded successfully just before.
    EXPECT_EQ(imp->Manifest(), nullptr);
    EXPECT_TRUE(log->Contains("Can not Deserialize MasterManifest, Reason: "));
}

// Requests that fail count as finished too. The content lacks the grey material and a sound bank,
// yet the finished count still reaches nine; otherwise a start waiting for the total would hang on
// missing content.
TEST_F(BundleBackEndTest, TheInitialPreloadCountsEveryRequestAndKeepsTheLuaBundle) {
    rm.PreloadInitialRes();
    EXPECT_EQ(rm.TotalResCount(), 9);  // seven sound banks, the Lua bundle, the grey material
    ASSERT_TRUE(player->StepUntil([&] { return rm.LoadFinishResCount() == 9; }, 30));
    EXPECT_FALSE(rm.uiGreyMaterial);  // not in this content
    EXPECT_TRUE(log->Contains("Resource Error: Cant Find AssetBundle of Assets/" + ResourceManager::SoundBankAssetFolder + "/Music_Battle.bytes"));
    EXPECT_TRUE(rm.LoadLuaFile("main"));
    EXPECT_TRUE(Loader("script_lua")->IsLoaded());

    bool answered = false;
    // answered becomes true only for an empty result, and it is checked without a step, so the
    // callback has to run inside this call.
    rm.LoadLuaProtoFile([&](std::vector<uint8_t> bytes) { answered = bytes.empty(); });
    EXPECT_TRUE(answered);  // unknown path: answered at once, with nothing
    EXPECT_TRUE(log->Contains("LoadLuaProtoFile: cant load Assets/GameResources/BinaryDatas/Proto/pbmessage.bytes"));
}

// FindObject only looks among what is already loaded. It does not start a load, so an asset whose
// bundle is not in memory gives null and a log line.
TEST_F(BundleBackEndTest, FindObjectLogsWhatItCannotFind) {
    EXPECT_FALSE(rm.FindObject<Engine::TextAsset>("Assets/Text/a.txt"));  // the bundle is not loaded yet
    EXPECT_TRUE(log->ContainsExact("FindObject invalid Assets/Text/a.txt"));
}

// A player over an empty package: the editor back end finds no project folders there.
class EditorBackEndTest : public ::testing::Test {
protected:
    // Static, because it is called while the fixture's members are still being initialized. It
    // also turns the console off before the player is constructed.
    static Engine::PlayerOptions OptionsFor(const QXTest::TempDir& folder) {
        Engine::Debug::SetConsoleEnabled(false);
        Engine::PlayerOptions opts;
        opts.packagePath = folder.Str();
        return opts;
    }
    // Must stay declared before the player: members are built in this order and destroyed in
    // reverse, so the folder exists for the player's whole life.
    QXTest::TempDir package;
    Engine::Player player{OptionsFor(package)};
};

// The manifest start succeeds within the call, since the callback's flag is checked with no frame
// stepped. Asset requests, on the other hand, stay in AsyncLoading without calling back, and the
// handle must still be releasable in that state.
TEST_F(EditorBackEndTest, AnswersAtOnceAndProducesNoAssets) {
    ResourceManager rm;
    rm.SetImp(std::make_unique<ResourceManagerImp_editor>(&rm));
    bool inited = false;
    rm.InitManifest([&] { inited = true; });
    EXPECT_TRUE(inited);
    EXPECT_EQ(&rm.Imp()->GetReferenceType<Engine::Sprite>(), &ReferenceType::Of<AssetReferenceDataBase<Engine::Sprite>>());
    EXPECT_TRUE(rm.GetAssetBundleName("Assets/Text/a.txt").empty());
    EXPECT_EQ(rm.LoadSpriteAtlasAsync("Icons", nullptr), nullptr);
    bool called = false;
    auto h = rm.LoadTextAssetAsync("Assets/Text/a.txt", [&](const Engine::Ref<Engine::TextAsset>&) { called = true; });
    player.StepFrames(5);
    EXPECT_FALSE(called);  // no project folders in a device build
    EXPECT_EQ(h->InternalReference().Status(), AssetLoadState::AsyncLoading);
    h->Release();
    // Drops the back end, which was given a pointer to this manager, while the manager is still
    // whole.
    rm.SetImp(nullptr);
}

TEST_F(EditorBackEndTest, TheReferenceClassFollowsTheBackEndInUse) {
    // The manager remembers the back end's class per result type; neither a replaced
    // back end nor a new manager in the old one's place may be served the old answer.
    auto classOf = [](ResourceManager& rm, auto typeTag) {
        using T = typename decltype(typeTag)::type;
        // Asking for a reference takes a hold, released again below, so that one query leaves
        // nothing behind for the next. The path need not exist, because only the class of the
        // reference matters here.
        auto reference = rm.GetReference<T>("Assets/Any/a.asset");
        const ReferenceType* cls = reference ? &reference->GetReferenceClass() : nullptr;
        if (reference) reference->Release();
        return cls;
    };
    const auto& plainMaterial = ReferenceType::Of<AssetReference<Engine::Material>>();
    const auto& editorMaterial = ReferenceType::Of<AssetReferenceDataBase<Engine::Material>>();
    const auto& plainShader = ReferenceType::Of<AssetReference<Engine::Shader>>();
    const auto& editorShader = ReferenceType::Of<AssetReferenceDataBase<Engine::Shader>>();
    {
        ResourceManager rm;
        rm.SetImp(std::make_unique<ResourceManagerImp_AB>(&rm));
        EXPECT_EQ(classOf(rm, std::type_identity<Engine::Material>()), &plainMaterial);
        // Same manager, same result type, new back end: an answer remembered from the first query
        // would give plainMaterial here.
        rm.SetImp(std::make_unique<ResourceManagerImp_editor>(&rm));
        EXPECT_EQ(classOf(rm, std::type_identity<Engine::Material>()), &editorMaterial);
        rm.SetImp(nullptr);
    }
    std::optional<ResourceManager> slot;  // the second manager takes the first one's address
    slot.emplace();
    slot->SetImp(std::make_unique<ResourceManagerImp_AB>(&*slot));
    EXPECT_EQ(classOf(*slot, std::type_identity<Engine::Shader>()), &plainShader);
    slot->SetImp(nullptr);
    slot.reset();
    // An optional keeps its value in its own storage, so this manager has the address of the one
    // just destroyed. An answer remembered under the manager's address alone would still give
    // plainShader.
    slot.emplace();
    slot->SetImp(std::make_unique<ResourceManagerImp_editor>(&*slot));
    EXPECT_EQ(classOf(*slot, std::type_identity<Engine::Shader>()), &editorShader);
    slot->SetImp(nullptr);
}

// The cut runs from the last underscore to the extension: "ui_main_3fa2.bundle" loses "_3fa2" and
// keeps ".bundle". Earlier underscores stay, as "a_b_c.bundle" becoming "a_b.bundle" shows, and so
// does a folder in front of the name.
TEST(StripABHashTest, RemovesThePartAfterTheLastUnderscore) {
    struct Case {
        const char* in;
        const char* out;
    };
    for (Case c : {Case{"ui_main_3fa2.bundle", "ui_main.bundle"}, Case{"a_b_c.bundle", "a_b.bundle"}, Case{"ui/x_1.bundle", "ui/x.bundle"}})
        EXPECT_EQ(ResourceManager::StripABHash(c.in), c.out) << c.in;
}

}  // namespace
