/*
 * Checks loading from a bundle end to end. The fixture writes a sample bundle into the player's
 * package, and the tests then load assets, sub-assets and scenes from it by path, either at once
 * or through requests that complete as the player steps frames. The fixture's bool parameter is
 * handed to the sample builder, so each of its tests runs for both kinds of bundle. The tests at
 * the end need no player: they call the reader's name lookup, the object naming and the CRC
 * routine directly.
 */
#include "BundleTestContent.h"
#include "engine/assets/AudioClip.h"
#include "engine/assets/Material.h"
#include "engine/assets/Mesh.h"
#include "engine/assets/SkeletonData.h"
#include "engine/assets/SpriteAtlas.h"
#include "engine/bundle/AssetBundle.h"
#include "engine/bundle/AssetBundleCreateRequest.h"
#include "engine/bundle/AssetBundleRequest.h"
#include "engine/bundle/BundleAssetFactory.h"
#include "engine/bundle/BundleWriter.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/resources/TextAsset.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "support/PlayerFixture.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

class AssetBundleTest : public QXTest::PlayerFixture, public ::testing::WithParamInterface<bool> {
protected:
    // The prefix is put in front of the bundle's bytes, so a prefix of n bytes moves the bundle's
    // start to offset n. The path is fixed, so repeated calls in one test write to the same file.
    std::string WriteBundle(const std::string& prefix = "") {
        return package.Write("b/sample.bundle", prefix + QXTest::SampleBundle(GetParam())).string();
    }
};

TEST_P(AssetBundleTest, EveryEntryTypeLoadsBack) {
    auto bundle = AssetBundle::LoadFromFile(WriteBundle());
    ASSERT_TRUE(bundle);
    auto text = bundle->LoadAsset<TextAsset>("Assets/Text/hello.txt");
    ASSERT_TRUE(text);
    // The explicit length keeps the zero byte in the middle: 5 + 1 + 6 = 12. Built from the bare
    // literal, the expected string would end at "hello" and text cut short at the zero would pass.
    EXPECT_EQ(text->GetText(), std::string("hello\0bundle", 12));
    EXPECT_EQ(text->GetName(), "hello");

    auto mat = bundle->LoadAsset<Material>("Assets/Materials/UiGrey.mat");
    ASSERT_TRUE(mat);
    EXPECT_FLOAT_EQ(mat->GetFloat("_Amount"), 0.75f);
    EXPECT_FLOAT_EQ(mat->GetColor("_Tint").g, 0.5f);
    EXPECT_TRUE(mat->IsKeywordEnabled("GREY_ON"));
    ASSERT_TRUE(mat->GetShader());
    EXPECT_EQ(mat->GetShader()->ShaderName(), "UI/Grey");
    EXPECT_EQ(mat->GetShader(), bundle->LoadAsset<Shader>("Assets/Shaders/Grey.shader"));  // one object per entry

    auto tex = bundle->LoadAsset<Texture2D>("Assets/UI/icons.png");
    ASSERT_TRUE(tex);
    EXPECT_EQ(tex->Width(), 64);
    EXPECT_EQ(tex->Height(), 32);
    // The raw data equals the packed PNG bytes, so the texture keeps its encoded file and not
    // decoded pixels.
    EXPECT_EQ(tex->GetRawData(), QXTest::PngHeader(64, 32));

    // This is the path that gave the texture. The texture is the entry's main asset and the
    // sprites are its sub-assets, returned in a fixed order that the index checks below depend on.
    auto sprites = bundle->LoadAssetWithSubAssets<Sprite>("Assets/UI/icons.png");
    ASSERT_EQ(sprites.size(), 2u);
    EXPECT_EQ(sprites[0]->GetName(), "icon_gold");
    EXPECT_EQ(sprites[0]->GetTexture(), tex);
    EXPECT_FLOAT_EQ(sprites[1]->GetRect().width, 32.0f);

    auto atlas = bundle->LoadAsset<SpriteAtlas>("Assets/UI/Icons.spriteatlas");
    ASSERT_TRUE(atlas);
    EXPECT_EQ(atlas->Tag(), "Icons");
    ASSERT_TRUE(atlas->GetSprite("star"));
    EXPECT_FLOAT_EQ(atlas->GetSprite("star")->GetRect().height, 4.0f);
    // An atlas answers only for its own sprites. icon_gold is in the same bundle, but under
    // icons.png.
    EXPECT_FALSE(atlas->GetSprite("icon_gold"));
    // A name in brackets after the atlas path picks one sprite of that atlas, and gives the same
    // object the atlas itself hands out.
    EXPECT_EQ(bundle->LoadAsset<Sprite>("Assets/UI/Icons.spriteatlas[star]"), atlas->GetSprite("star"));
    // Sub-assets are counted too: two sprites of icons.png and the atlas's star make 3.
    EXPECT_EQ(bundle->LoadAllAssets<Sprite>().size(), 3u);

    auto clip = bundle->LoadAsset<AudioClip>("Assets/Audio/click.wav");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->GetRawData(), "RIFF....WAVEdata");
    auto skel = bundle->LoadAsset<SkeletonData>("Assets/Spine/hero.skeleton");
    ASSERT_TRUE(skel);
    EXPECT_FLOAT_EQ(skel->Scale(), 0.01f);
    EXPECT_EQ(skel->SkeletonJson(), "{\"bones\":[]}");

    auto prefab = bundle->LoadAsset<GameObject>("Assets/Prefabs/Panel.prefab");
    ASSERT_TRUE(prefab);
    EXPECT_TRUE(prefab->IsTemplate());
    EXPECT_EQ(prefab->GetTransform().GetChildCount(), 1);

    // A mesh, and an object template whose filter and renderer refer to it and a material.
    auto quad = bundle->LoadAsset<Mesh>("Assets/Meshes/quad.mesh");
    ASSERT_TRUE(quad);
    EXPECT_EQ(quad->VertexCount(), 4);
    // Six indices are two triangles over the four vertices.
    EXPECT_EQ(quad->GetTriangles(0).size(), 6u);
    EXPECT_FLOAT_EQ(quad->GetUVs()[2].y, 1.0f);
    EXPECT_FLOAT_EQ(quad->GetBounds().center.y, 1.0f) << "bounds follow the positions";
    auto prop = bundle->LoadAsset<GameObject>("Assets/Prefabs/Prop.prefab");
    ASSERT_TRUE(prop);
    ASSERT_TRUE(prop->GetComponent<MeshFilter>());
    // References inside the prefab lead to the mesh and material already loaded above, so a direct
    // load and a reference from another entry share one object.
    EXPECT_EQ(prop->GetComponent<MeshFilter>()->GetSharedMesh(), quad);
    EXPECT_EQ(prop->GetComponent<MeshRenderer>()->GetSharedMaterial(), mat);
    // A mesh whose triangles reach outside its vertices is refused, with the reason.
    EXPECT_FALSE(bundle->LoadAsset<Mesh>("Assets/Meshes/broken.mesh"));
    EXPECT_TRUE(log->Contains("mesh 'Assets/Meshes/broken.mesh' is not drawable: index 7")) << (log->Texts().empty() ? "" : log->Texts().back());
    log->Clear();

    // The wrong type and unknown names give null.
    EXPECT_FALSE(bundle->LoadAsset<Material>("Assets/Text/hello.txt"));
    EXPECT_FALSE(bundle->LoadAsset<TextAsset>("Assets/Text/missing.txt"));
    // Even the base type Object does not match a scene entry. Scenes are listed by
    // GetAllScenePaths and are loaded through the SceneManager.
    EXPECT_FALSE(bundle->LoadAsset<Object>("Assets/Scenes/Arena.scene"));
    EXPECT_EQ(bundle->GetAllScenePaths(), std::vector<std::string>{"Assets/Scenes/Arena.scene"});
}

TEST_P(AssetBundleTest, UnloadTrueDestroysEveryLoadedObjectAndFalseKeepsThem) {
    // The flag given to Unload is also the expected answer to "does this reference now read as
    // null", so one set of checks serves both modes.
    for (bool all : {true, false}) {
        auto bundle = AssetBundle::LoadFromFile(WriteBundle());
        ASSERT_TRUE(bundle);
        auto mat = bundle->LoadAsset<Material>("Assets/Materials/UiGrey.mat");
        auto prefab = bundle->LoadAsset<GameObject>("Assets/Prefabs/Panel.prefab");
        auto sprite = bundle->LoadAsset<Sprite>("Assets/UI/Icons.spriteatlas[star]");
        ASSERT_TRUE(mat && prefab && sprite);
        // The shader was loaded only because the material refers to it. It is fetched before the
        // unload, since a destroyed material could not be asked for it.
        auto shader = mat->GetShader();
        bundle->Unload(all);
        // The local variable was not reset: a reference compares equal to null once its object is
        // destroyed. The bundle object itself goes in both modes, and only the assets depend on
        // the flag.
        EXPECT_TRUE(bundle == nullptr);
        EXPECT_EQ(mat == nullptr, all);
        EXPECT_EQ(shader == nullptr, all);
        EXPECT_EQ(prefab == nullptr, all);
        EXPECT_EQ(sprite == nullptr, all);
        EXPECT_TRUE(AssetBundle::GetAllLoadedAssetBundles().empty());
    }
}

TEST_P(AssetBundleTest, LoadsFromAByteOffsetAndNotFromTheStart) {
    std::string junk(32, '\x5a');
    std::string path = WriteBundle(junk);
    // Read from byte 0, the file begins with the 32 bytes of junk and is refused. The load below
    // passes 32 as its third argument, the offset where the bundle really starts.
    EXPECT_FALSE(AssetBundle::LoadFromFile(path));
    EXPECT_TRUE(log->Contains("is not a bundle"));
    auto bundle = AssetBundle::LoadFromFile(path, 0, 32);
    ASSERT_TRUE(bundle);
    EXPECT_TRUE(bundle->LoadAsset<TextAsset>("Assets/Text/hello.txt"));
}

TEST_P(AssetBundleTest, AsyncLoadCompletesInALaterFrameOnTheMainThread) {
    std::string path = WriteBundle();
    auto request = AssetBundle::LoadFromFileAsync(path);
    int calls = 0;
    // A request is never done on return from the call that starts it, so a handler added right
    // afterwards can not miss the completion.
    request->completed.Add([&](AsyncOperation*) { ++calls; });
    EXPECT_FALSE(request->IsDone());
    // Under the manual clock the completion arrives in exactly the next frame.
    player->Step();
    ASSERT_TRUE(request->IsDone());
    EXPECT_EQ(calls, 1);
    ASSERT_TRUE(request->GetAssetBundle());

    auto assetRequest = request->GetAssetBundle()->LoadAssetAsync<TextAsset>("Assets/Text/hello.txt");
    EXPECT_FALSE(assetRequest->IsDone());
    player->Step();
    ASSERT_TRUE(assetRequest->IsDone());
    ASSERT_TRUE(assetRequest->GetAsset<TextAsset>());
    // Both ways of loading share one object per entry, so the synchronous load returns the one the
    // request made.
    EXPECT_EQ(assetRequest->GetAsset<TextAsset>(), request->GetAssetBundle()->LoadAsset<TextAsset>("Assets/Text/hello.txt"));
}

TEST_P(AssetBundleTest, ForcedCompletionIsSynchronousAndCompletesOnce) {
    auto request = AssetBundle::LoadFromFileAsync(WriteBundle());
    int calls = 0;
    request->completed.Add([&](AsyncOperation*) { ++calls; });
    request->WaitForCompletion();
    EXPECT_TRUE(request->IsDone());
    ASSERT_TRUE(request->GetAssetBundle());
    auto assetRequest = request->GetAssetBundle()->LoadAssetAsync<Material>("Assets/Materials/UiGrey.mat");
    assetRequest->WaitForCompletion();
    EXPECT_TRUE(assetRequest->GetAsset<Material>());
    // The forced wait has already run the handler. The extra frames give the normal completion a
    // chance to run it again, which would make calls 2.
    player->StepFrames(5);
    EXPECT_EQ(calls, 1);
}

TEST_P(AssetBundleTest, AssetRequestOfAnUnloadedBundleGivesNothing) {
    auto bundle = AssetBundle::LoadFromFile(WriteBundle());
    auto request = bundle->LoadAssetAsync<TextAsset>("Assets/Text/hello.txt");
    // No frame has passed since the request was started, so the bundle goes away while the request
    // is pending. The request must still complete, or code waiting for it would hang, but it has
    // no asset to give.
    bundle->Unload(true);
    ASSERT_TRUE(player->StepUntil([&] { return request->IsDone(); }, 500));
    EXPECT_FALSE(request->GetAsset());
    auto missing = AssetBundle::LoadFromFile(WriteBundle())->LoadAssetAsync<TextAsset>("nope");
    // An unknown name is not reported at the call. The request completes in a later frame like a
    // good one, and only its null asset tells them apart.
    EXPECT_FALSE(missing->IsDone());
    ASSERT_TRUE(player->StepUntil([&] { return missing->IsDone(); }, 5));
    EXPECT_FALSE(missing->GetAsset());
}

TEST_P(AssetBundleTest, ScenesLoadByNameOnlyWhileTheBundleIsLoaded) {
    auto bundle = AssetBundle::LoadFromFile(WriteBundle());
    // The bare name is enough: "Arena" finds the entry "Assets/Scenes/Arena.scene".
    ASSERT_TRUE(SceneManager::LoadScene("Arena"));
    ASSERT_TRUE(SceneManager::GetActiveScene());
    EXPECT_EQ(SceneManager::GetActiveScene()->GetName(), "Arena");
    EXPECT_TRUE(GameObject::Find("ArenaRoot"));
    bundle->Unload(false);
    // Unload(false) keeps objects that were loaded, but the scene's name was known only through
    // the bundle, so it can not be loaded again.
    EXPECT_FALSE(SceneManager::LoadScene("Arena"));
}

TEST_P(AssetBundleTest, LoadFromMemoryAndCrc) {
    std::string bytes = QXTest::SampleBundle(GetParam());
    auto bundle = AssetBundle::LoadFromMemory(bytes);
    ASSERT_TRUE(bundle);
    EXPECT_TRUE(bundle->LoadAsset<Shader>("Assets/Shaders/Grey.shader"));
    // The CRC covers the whole byte string, not single entries. Flipping its lowest bit with crc ^
    // 1 gives a value that is certain to differ.
    uint32_t crc = BundleReader::Crc32(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    EXPECT_TRUE(AssetBundle::LoadFromMemory(bytes, crc));
    EXPECT_FALSE(AssetBundle::LoadFromMemory(bytes, crc ^ 1));
    EXPECT_TRUE(log->Contains("CRC does not match"));
}

INSTANTIATE_TEST_SUITE_P(StoredAndCompressed, AssetBundleTest, ::testing::Bool());

// Main assets are found by name among many; a sub-asset of the same name is not a main
// asset, and of two main assets with one name the first in the file wins.
TEST(BundleReaderLookup, FindsEveryMainAssetByNameAndTheFirstOfTwins) {
    BundleWriter w;
    // Add returns the entry's index, counting up from 0, so asset t<i> has index i. The lookup
    // loop below relies on these being added first. parent.txt then gets 300, only-sub.txt 301 and
    // the twins 302 and 303.
    for (int i = 0; i < 300; ++i) w.Add(BundleEntryType::TextAsset, "Assets/t" + std::to_string(i) + ".txt", std::to_string(i));
    int withSub = w.Add(BundleEntryType::TextAsset, "Assets/parent.txt", "parent");
    w.Add(BundleEntryType::TextAsset, "Assets/only-sub.txt", "sub", withSub);
    int firstTwin = w.Add(BundleEntryType::TextAsset, "Assets/twin.txt", "first");
    w.Add(BundleEntryType::TextAsset, "Assets/twin.txt", "second");
    BundleReader reader;
    std::string error;
    ASSERT_TRUE(reader.Open(BundleBytes::FromMemory(w.Build()), 0, error)) << error;
    for (int i = 0; i < 300; ++i) ASSERT_EQ(reader.FindMain("Assets/t" + std::to_string(i) + ".txt"), i);
    EXPECT_EQ(reader.FindMain("Assets/parent.txt"), withSub);
    EXPECT_EQ(reader.FindMain("Assets/only-sub.txt"), -1);
    // A sub-asset is found only through its parent's index: entry 301 under parent 300, while
    // FindMain does not see it.
    EXPECT_EQ(reader.FindSub(withSub, "Assets/only-sub.txt"), withSub + 1);
    EXPECT_EQ(reader.FindMain("Assets/twin.txt"), firstTwin);
    EXPECT_EQ(reader.FindMain("Assets/t300.txt"), -1);
    EXPECT_EQ(reader.FindMain(""), -1);
}

// An object is named after its entry's file, without the folders and the last extension.
TEST(BundleObjectNames, AreTheFileNameWithoutItsLastExtension) {
    // Folders are cut first, so the dot in "dir.v2" does not count as an extension. A leading dot
    // belongs to the name, a trailing dot is dropped, and a path ending in a slash leaves an empty
    // name.
    const std::pair<const char*, const char*> cases[] = {
        {"Assets/Text/hello.txt", "hello"}, {"Assets/a.b.prefab", "a.b"}, {"plain", "plain"},
        {"Assets/.hidden", ".hidden"},      {"Assets/noext", "noext"},    {"Assets/dir.v2/file", "file"},
        {"name.", "name"},                  {"Assets/", ""},
    };
    for (auto& [entry, name] : cases) EXPECT_EQ(BundleAssetFactory::ObjectName(entry), name) << entry;
}

TEST(BundleCrc, MatchesTheStandardCheckValue) {
    const std::string s = "123456789";
    // This is the well-known check value of the common CRC-32, the one zlib and PNG use, for these
    // nine digits. A change of polynomial, bit order or final inversion would break it.
    EXPECT_EQ(BundleReader::Crc32(reinterpret_cast<const uint8_t*>(s.data()), s.size()), 0xCBF43926u);
}

}  // namespace
