/*
 * Builds the sample content with ContentBuilder inside the test process and checks the results
 * from both ends: as files compared byte for byte, and as bundles loaded through the engine.
 * BuildFolder gives each build an output folder of its own, AllFiles turns such a folder into a
 * map of names and bytes, and ReadManifest opens the list that ties bundles to sizes and hashes.
 * On these rest the checks that equal input gives equal output, whatever the number of workers,
 * and that a change touches only what depends on it. The signed server layout is parsed with the
 * game's own statement code.
 */
#include "ToolRunner.h"
#include "engine/assets/AudioClip.h"
#include "engine/assets/Material.h"
#include "engine/assets/Mesh.h"
#include "engine/assets/SkeletonData.h"
#include "engine/assets/SpriteAtlas.h"
#include "engine/bundle/AssetBundle.h"
#include "engine/bundle/AssetBundleManifest.h"
#include "engine/core/Random.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PngCodec.h"
#include "engine/resources/TextAsset.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "framework/config/GameConfig.h"
#include "framework/resource/ABEncrypt.h"
#include "framework/resource/AssetBundleMD5.h"
#include "framework/resource/MasterManifest.h"
#include "framework/ui/tween/uTweenController.h"
#include "framework/ui/tween/uTweenPosition_Axis.h"
#include "framework/ui/tween/uTweenTimer.h"
#include "support/PlayerFixture.h"
#include "tools/qxbundle/ContentBuilder.h"
#include "tools/qxbundle/ManifestSigner.h"

#include "framework/patch/ReleaseStatement.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace fs = std::filesystem;
using namespace QXGame::Resource;
using QXGame::Config::GameConfig;

namespace {

// Reads in binary, as the comparisons need. A file that can not be opened gives an empty string
// and no failure of its own.
std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Turns a PNG into its raw pixels, so that a texture can be compared with its source although the
// bundle does not hold the PNG itself. Bytes that do not decode give a text that real pixel data
// will not equal, so the comparison fails instead of reading through a null image.
std::string DecodedPixels(const std::string& png) {
    auto image = Engine::PngCodec::Decode(png);
    return image ? std::string(reinterpret_cast<const char*>(image->Data()), image->ByteSize()) : std::string("not a PNG");
}

std::string Md5(const std::string& bytes) {
    unsigned char md[16];
    unsigned int n = 0;
    EVP_Digest(bytes.data(), bytes.size(), md, &n, EVP_md5(), nullptr);
    // Holds 32 hex digits and the closing zero. Each snprintf writes two digits and a zero that
    // the next one overwrites; the last starts at 30 and puts its zero at 32. The digits are lower
    // case, as in the manifest.
    char hex[33];
    for (int i = 0; i < 16; ++i) snprintf(hex + 2 * i, 3, "%02x", md[i]);
    return hex;
}

// Keys are paths relative to root with forward slashes, so two builds in different folders compare
// equal when they hold the same names and bytes. Folders are skipped, so an empty one does not
// show.
std::map<std::string, std::string> AllFiles(const fs::path& root) {
    std::map<std::string, std::string> out;
    for (auto& e : fs::recursive_directory_iterator(root))
        if (e.is_regular_file()) out[fs::relative(e.path(), root).generic_string()] = Read(e.path());
    return out;
}

// Keeps the builds of one test side by side below a single temporary folder, so that they can be
// compared after they finish.
class SamplesBuildTest : public QXTest::PlayerFixture {
protected:
    // Takes a sample version such as "v1" and leaves the number of workers at the default of
    // BuildFolder.
    fs::path Build(const std::string& version, std::optional<uint32_t> seed, bool hashNames = false, const std::string& key = "") {
        return BuildFolder(fs::path(QX_SOURCE_DIR) / "samples/content" / version, seed, hashNames, key);
    }
    // An empty seed lets each bundle's header be seeded by its content; a set seed drives one
    // sequence for the whole build. The return value is the output folder, whose name counts up
    // with each call (build1, build2), so no build writes over another.
    fs::path BuildFolder(const fs::path& content, std::optional<uint32_t> seed, bool hashNames = false, const std::string& key = "",
                         unsigned jobs = 0) {
        QXTools::BuildOptions o;
        o.jobs = jobs;
        o.contentDir = content.string();
        o.outDir = (out.Path() / ("build" + std::to_string(++builds))).string();
        o.seed = seed;
        o.hashNames = hashNames;
        o.keyFile = key;
        o.contentLine = "release";
        // The patch version and serial are the values that the signature test reads back out of
        // the statement, so they have to change together with it.
        o.patchVersion = "2";
        o.serial = 3;
        std::ostringstream report;
        QXTools::ContentBuilder::Build(o, report);
        return o.outDir;
    }
    // A manifest that does not parse is recorded as a failure, but the object is still returned,
    // because a function with a return value can not use the ASSERT macros.
    static MasterManifest ReadManifest(const fs::path& p) {
        MasterManifest m;
        BinaryReader r(Read(p));
        EXPECT_TRUE(m.Deserialize(r));
        return m;
    }
    QXTest::TempDir out;
    int builds = 0;
};

TEST_F(SamplesBuildTest, EveryAssetOfThePackageLoadsBackThroughTheEngine) {
    // Names carry hashes, as the default patch settings expect.
    fs::path built = Build("v1", 11, true);
    fs::path streaming = built / "package" / "StreamingAssets";
    const fs::path content = fs::path(QX_SOURCE_DIR) / "samples/content/v1";
    MasterManifest manifest = ReadManifest(streaming / "MasterManifest");
    // The length of the header in front of each packaged bundle, which the loader must be told in
    // order to find the bundle data behind it.
    const int H = GameConfig::ABEncryptLength;

    // Records match the files as stored; the MD5 table agrees.
    AssetBundleMD5 md5;
    BinaryReader md5Reader(Read(streaming / "AssetBundleMD5"));
    ASSERT_TRUE(md5.Deserialize(md5Reader));
    // Holds a reference to each bundle for the whole test. The lookup below returns plain pointers
    // into this list, and a material finds its shader in another bundle that has to be loaded
    // already.
    std::vector<Engine::Ref<Engine::AssetBundle>> loaded;
    for (auto& rec : manifest.AssetBundleList) {
        // The package stores bundles under their plain names even in a build with hashed names;
        // the hashed names appear on the server side.
        std::string stored = Read(streaming / "AssetBundles" / rec->Name.str());
        EXPECT_EQ(static_cast<int64_t>(stored.size()), rec->Size) << rec->Name;
        EXPECT_EQ(Md5(stored), rec->MD5) << rec->Name;
        // The same hash is held in two places, the manifest record and the MD5 table, and both
        // must agree with the stored bytes.
        EXPECT_EQ(md5.Get(rec->Name), rec->MD5);
        auto bundle = ABEncrypt::LoadAssetBundle((streaming / "AssetBundles" / rec->Name.str()).string(), H);
        ASSERT_TRUE(bundle) << rec->Name;
        loaded.push_back(bundle);
    }
    // The start of the manifest: dependency manifest and maps.
    int finished = 0;
    // The callback is set before either part is loaded. It has to run once, when the dependency
    // manifest and the asset map have both arrived, and not once for each.
    manifest.SetInitFinishCallback([&] { ++finished; });
    manifest.OnABManifestLoaded(ABEncrypt::LoadAssetBundle((streaming / "AssetBundles/AssetBundles").string(), H));
    manifest.OnAssetMapLoaded(ABEncrypt::LoadAssetBundle((streaming / "AssetBundles/asset_map.bundle").string(), H));
    EXPECT_EQ(finished, 1);
    // The question uses the plain bundle name, but the answer comes back in hashed form, so the
    // expected value is translated the same way.
    EXPECT_EQ(manifest.GetAllDependencies("materials.bundle"), std::vector<std::string>{manifest.GetABNameWithHash("shaders.bundle")});
    EXPECT_EQ(manifest.GetAllDependencies("spine.bundle"), std::vector<std::string>{manifest.GetABNameWithHash("textures.bundle")});
    EXPECT_EQ(manifest.GetLuaFullPath("shop"), "Assets/GameResources/Lua/ui/shop.lua");
    EXPECT_EQ(manifest.GetSpriteAtlasFullPath("Icons"), "Assets/GameResources/UI/Icons.spriteatlas");

    // Goes from an asset to its loaded bundle through the asset map. A loaded bundle is known by
    // its file name alone, so the folder part is cut off first: "ui/panels.bundle" is compared as
    // "panels.bundle". An asset that is not mapped or not loaded gives null.
    auto find = [&](const std::string& asset) -> Engine::AssetBundle* {
        auto bundleName = manifest.GetAssetBundleName(asset);
        if (!bundleName) return nullptr;
        for (auto& b : loaded)
            if (b->GetName() == fs::path(*bundleName).filename().string()) return b.Get();
        return nullptr;
    };
    int checked = 0;
    // Walks the asset map instead of a fixed list, so an asset added to the samples is checked
    // without a change here, apart from the total at the end.
    for (auto& [asset, bundleName] : manifest.m_AssetMap->Pairs().Pairs()) {
        SCOPED_TRACE(asset);
        Engine::AssetBundle* bundle = find(asset);
        ASSERT_TRUE(bundle);
        const std::string source = Read(content / asset);
        std::string ext = fs::path(asset).extension().string();
        if (ext == ".lua" || ext == ".json" || ext == ".bytes") {
            auto text = bundle->LoadAsset<Engine::TextAsset>(asset);
            ASSERT_TRUE(text);
            EXPECT_EQ(text->GetText(), source);
        } else if (ext == ".png") {
            auto tex = bundle->LoadAsset<Engine::Texture2D>(asset);
            ASSERT_TRUE(tex);
            EXPECT_EQ(tex->GetPixels32(), DecodedPixels(source)) << "bundles carry the decoded pixels";
            // The main asset is one texture, and the sprites cut from it are sub-assets under the
            // same path.
            EXPECT_EQ(bundle->LoadAssetWithSubAssets<Engine::Sprite>(asset).size(), 2u);
        } else if (ext == ".wav") {
            auto clip = bundle->LoadAsset<Engine::AudioClip>(asset);
            ASSERT_TRUE(clip);
            // Unlike the PNG, the sound keeps its source file unchanged, so the raw bytes can be
            // compared directly.
            EXPECT_EQ(clip->GetRawData(), source);
            EXPECT_EQ(clip->Frequency(), 22050);
            EXPECT_EQ(clip->Samples(), 400);
        } else if (ext == ".mat") {
            auto mat = bundle->LoadAsset<Engine::Material>(asset);
            ASSERT_TRUE(mat);
            ASSERT_TRUE(mat->GetShader());  // from the shader bundle it depends on
            // The samples hold materials of two kinds: the gem's is transparent, while the others
            // use the grey shader with an explicit value for its amount.
            if (asset.find("Gem") != std::string::npos) {
                EXPECT_EQ(mat->GetShader()->ShaderName(), "Effects/Tint");
                EXPECT_TRUE(mat->IsTransparent());
            } else {
                EXPECT_EQ(mat->GetShader()->ShaderName(), "UI/Grey");
                EXPECT_FLOAT_EQ(mat->GetFloat("_GreyAmount"), 1.0f);
            }
        } else if (ext == ".mesh") {
            auto mesh = bundle->LoadAsset<Engine::Mesh>(asset);
            ASSERT_TRUE(mesh);
            EXPECT_EQ(mesh->VertexCount(), 7);
            // Eighteen indices make six triangles over the seven vertices.
            EXPECT_EQ(mesh->GetTriangles().size(), 18u);
            EXPECT_EQ(mesh->GetColors().size(), 7u);
            // Extents are half the size, so the mesh is 180 units high.
            EXPECT_FLOAT_EQ(mesh->GetBounds().extents.y, 90.0f);
        } else if (ext == ".shader") {
            EXPECT_TRUE(bundle->LoadAsset<Engine::Shader>(asset));
        } else if (ext == ".skeleton") {
            auto skel = bundle->LoadAsset<Engine::SkeletonData>(asset);
            ASSERT_TRUE(skel);
            ASSERT_EQ(skel->Textures().size(), 1u);
            // The texture sits in textures.bundle, so a non-null entry shows that the reference
            // across bundles was resolved.
            EXPECT_TRUE(skel->Textures()[0]);
        } else if (ext == ".spriteatlas") {
            auto atlas = bundle->LoadAsset<Engine::SpriteAtlas>(asset);
            ASSERT_TRUE(atlas);
            EXPECT_EQ(atlas->Tag(), "Icons");
            EXPECT_EQ(atlas->SpriteCount(), 3);
            auto gold = atlas->GetSprite("icon_gold");
            ASSERT_TRUE(gold);
            // The sprite's texture has to equal the single icon's pixels, size included, so the
            // icon is compared as a whole and not as a region of a larger sheet.
            EXPECT_EQ(gold->GetTexture()->GetPixels32(), DecodedPixels(Read(content / "Assets/GameResources/UI/Icons/icon_gold.png")));
        } else if (ext == ".prefab") {
            // The continue also passes over the counter, so this prefab is not part of the total
            // below.
            if (asset.find("GameManager") != std::string::npos) continue;  // its component lives in the game's code
            auto prefab = bundle->LoadAsset<Engine::GameObject>(asset);
            ASSERT_TRUE(prefab);
            if (asset.find("UITweenDemo") != std::string::npos) {
                // The tween screen: a controller over its tweens, their fields as authored.
                EXPECT_EQ(prefab->GetTransform().GetChildCount(), 5);
                auto controller = prefab->GetComponent<QXGame::uTweenController>();
                ASSERT_TRUE(controller);
                EXPECT_TRUE(controller->playOnAwake);
                ASSERT_EQ(controller->targets.size(), 6u);
                // The gem: a mesh from the props bundle, faded in through its material's tint.
                auto& gem = prefab->GetTransform().Find("Gem")->GetGameObject();
                ASSERT_TRUE(gem.GetComponent<Engine::MeshFilter>());
                EXPECT_TRUE(gem.GetComponent<Engine::MeshFilter>()->GetSharedMesh());
                ASSERT_TRUE(gem.GetComponent<Engine::MeshRenderer>());
                EXPECT_TRUE(gem.GetComponent<Engine::MeshRenderer>()->GetSharedMaterial());
                // Compares pointers: the target has to be the Panel inside this very prefab, not a
                // copy or an object of the same name.
                EXPECT_EQ(controller->targets[1].Get(), prefab->GetTransform().Find("Panel"));
                auto timer = prefab->GetTransform().Find("Timer")->GetGameObject().GetComponent<QXGame::uTweenTimer>();
                ASSERT_TRUE(timer);
                EXPECT_EQ(timer->groupName, "open");
                EXPECT_EQ(timer->format, "0.00");
                EXPECT_EQ(timer->digitSize, 24);
                EXPECT_FLOAT_EQ(timer->to, 12.5f);
                auto title = prefab->GetTransform().Find("Title")->GetGameObject().GetComponent<QXGame::uTweenPosition_Axis>();
                ASSERT_TRUE(title);
                EXPECT_EQ(title->axis, QXGame::TweenAxis::y);
                EXPECT_EQ(title->easeType, Engine::EaseType::CubicOut);
                // The tween is stored disabled, and that state must survive loading as the other
                // fields do.
                EXPECT_FALSE(title->IsEnabled());
            } else {
                EXPECT_EQ(prefab->GetTransform().GetChildCount(), 2);
            }
        } else if (ext == ".scene") {
            EXPECT_EQ(bundle->GetAllScenePaths(), std::vector<std::string>{asset});
            // Loading by the short name "Battle" works only because the bundle holding the scene
            // is still loaded.
            ASSERT_TRUE(Engine::SceneManager::LoadScene("Battle"));
            EXPECT_TRUE(Engine::GameObject::Find("BattleRoot"));
        } else {
            // An asset type without a branch fails here, so a new kind of sample needs its own
            // check.
            ADD_FAILURE() << "no check for " << ext;
        }
        ++checked;
    }
    // Guards against an asset map that has lost entries, for which the loop would pass without
    // complaint. Adding or removing a sample asset changes this number, except for the prefab
    // skipped above.
    EXPECT_EQ(checked, 22);
}

TEST_F(SamplesBuildTest, BuildsAreReproducible) {
    // With a build seed and without one (each bundle's header seeded by its content):
    // server side, package side and the intermediate folders, byte for byte.
    std::string key = (out.Path() / "manifest.key").string();
    QXTools::ManifestSigner::GenerateKey(key);
    // Both sides are separate builds in separate folders, so an output path or a time written into
    // a file would show up as a difference.
    EXPECT_EQ(AllFiles(Build("v1", 5)), AllFiles(Build("v1", 5)));
    auto a = AllFiles(Build("v1", std::nullopt, true, key)), b = AllFiles(Build("v1", std::nullopt, true, key));
    EXPECT_EQ(a.size(), b.size());
    // The equal sizes above and a match for each name together mean equal maps. Going file by file
    // lets a failure name the file, and count comes first because the index operator would add a
    // missing name.
    for (auto& [name, bytes] : a) EXPECT_TRUE(b.count(name) && b[name] == bytes) << name;
    // The headers still differ between bundles: each is drawn, not fixed.
    std::set<std::string> heads;
    // Takes the header from the front of each bundle in the package. A set keeps equal headers
    // only once, so its size is the number of different ones.
    for (auto& [name, bytes] : a)
        if (name.rfind("package/", 0) == 0 && name.size() > 7 && name.compare(name.size() - 7, 7, ".bundle") == 0)
            heads.insert(bytes.substr(0, GameConfig::ABEncryptLength));
    EXPECT_GT(heads.size(), 5u);
}

TEST_F(SamplesBuildTest, TheNumberOfWorkersNeverShowsInTheOutput) {
    const fs::path source = fs::path(QX_SOURCE_DIR) / "samples/content/v1";
    std::string key = (out.Path() / "manifest.key").string();
    QXTools::ManifestSigner::GenerateKey(key);
    // Covers both ways of seeding, because they put different demands on parallel work: a header
    // seeded by its own content does not depend on order, while one shared sequence does.
    for (std::optional<uint32_t> seed : {std::optional<uint32_t>(), std::optional<uint32_t>(9)}) {
        SCOPED_TRACE(seed ? "one seed" : "content seeds");
        // The same input with one worker and with eight. The count of files is checked as well, so
        // that two nearly empty outputs can not pass as equal.
        auto one = AllFiles(BuildFolder(source, seed, true, key, 1));
        auto many = AllFiles(BuildFolder(source, seed, true, key, 8));
        EXPECT_GT(one.size(), 20u);
        EXPECT_EQ(one.size(), many.size());
        for (auto& [name, bytes] : one) EXPECT_TRUE(many.count(name) && many[name] == bytes) << name;
    }
    // Object templates in many bundles: their components are checked on several workers at once.
    QXTest::TempDir many;
    std::string layout = R"({"bundles": [)";
    // One prefab for each of 24 bundles, giving eight workers enough to overlap. The duration
    // differs from file to file, so a result stored under the wrong bundle would change the bytes.
    for (int i = 0; i < 24; ++i) {
        const std::string path = "Assets/UI/p" + std::to_string(i) + ".prefab";
        many.Write(path, R"({"name": "Popup", "components": [{"type": "Transform"}, {"type": "uTweenAlpha", "fields": {"duration": )" +
                             std::to_string(i + 1) + "}}]}");
        // The comma goes in front of every entry but the first. For i = 1 this adds ,{"name":
        // "p1.bundle", "assets": ["Assets/UI/p1.prefab"]} to the list.
        layout += (i ? "," : "") + std::string(R"({"name": "p)") + std::to_string(i) + R"(.bundle", "assets": [")" + path + R"("]})";
    }
    many.Write("bundles.json", layout + "]}");
    EXPECT_EQ(AllFiles(BuildFolder(many.Path(), std::nullopt, false, "", 1)), AllFiles(BuildFolder(many.Path(), std::nullopt, false, "", 8)));
    // A seeded build's scrambled copies are those the one sequence gives, drawn file
    // after file in the bundle folder's scan order.
    const fs::path seeded = BuildFolder(source, 9, false, "", 8);
    QXTest::TempDir copy;
    // Copies only the plain bundles, so the scrambled folder read below can come from nowhere but
    // the Encrypt call.
    fs::copy(seeded / GameConfig::AssetBundleFolder, copy.Path() / GameConfig::AssetBundleFolder, fs::copy_options::recursive);
    // The generator is shared state, so it has to be set right before Encrypt, with no draw in
    // between, and to the same 9 that the build was given.
    Engine::Random::InitState(9);
    ABEncrypt::Encrypt((copy.Path() / GameConfig::AssetBundleFolder).string(), GameConfig::ABEncryptLength);
    auto built = AllFiles(seeded / GameConfig::ABEncryptedFolder), expected = AllFiles(copy.Path() / GameConfig::ABEncryptedFolder);
    EXPECT_GT(expected.size(), 10u);
    // Each file of the sequential run must be in the parallel build with the same bytes. The check
    // goes one way: a file that only the build has is not reported.
    for (auto& [name, bytes] : expected) EXPECT_TRUE(built.count(name) && built[name] == bytes) << name;
}

TEST_F(SamplesBuildTest, ChangingAnAssetChangesOnlyItsBundleAndTheTablesThatListIt) {
    // The bundle file name with any hash taken out: what a changed file is.
    auto plain = [](const std::string& path) {
        std::string file = fs::path(path).filename().string();
        // Comes to 40 characters. "audio_" with 32 hex digits and ".bundle" has 45, so the
        // underscore is expected at 5, and taking out 33 characters from there leaves
        // "audio.bundle".
        const size_t tail = 1 + 32 + 7;  // "_" + hash + ".bundle"
        // All conditions must hold before anything is cut: long enough, the right ending, an
        // underscore in place, and only hex digits up to the dot. A plain name such as
        // script_lua.bundle is therefore left as it is.
        if (file.size() > tail && file.compare(file.size() - 7, 7, ".bundle") == 0 && file[file.size() - tail] == '_' &&
            file.find_first_not_of("0123456789abcdef", file.size() - tail + 1) == file.size() - 7)
            file.erase(file.size() - tail, 1 + 32);
        return file;
    };
    struct Case {
        const char* what;
        std::string file;  // below the content folder
        std::string text;
        std::set<std::string> changed;  // plain file names of the outputs that differ
    };
    // These list or sign the bundles by hash, so they change with any bundle. asset_map.bundle is
    // not among them, since it changes only when the set of assets does.
    const std::set<std::string> tables{"AssetBundles", "MasterManifest", "AssetBundleMD5", "MasterManifest.sig"};
    auto with = [&](std::set<std::string> extra) {
        extra.insert(tables.begin(), tables.end());
        return extra;
    };
    // An empty text means that the existing file is edited in place. Editing the sound leaves the
    // asset map alone, whereas the new Lua file adds an entry to it and so changes that bundle
    // too.
    std::vector<Case> cases = {
        {"edited sound", "Assets/GameResources/Audio/click.wav", "", with({"audio.bundle"})},
        {"new Lua file", "Assets/GameResources/Lua/extra.lua", "return 7\n", with({"script_lua.bundle", "asset_map.bundle"})},
    };
    std::string key = (out.Path() / "manifest.key").string();
    QXTools::ManifestSigner::GenerateKey(key);
    const fs::path source = fs::path(QX_SOURCE_DIR) / "samples/content/v1";
    // Built without a seed, so each header follows from its bundle's content and an untouched
    // bundle keeps all its bytes. The same key is used before and after, which leaves the content
    // as the only difference.
    auto before = AllFiles(BuildFolder(source, std::nullopt, true, key));
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        QXTest::TempDir content;
        fs::copy(source, content.Path(), fs::copy_options::recursive);
        if (c.text.empty()) {
            std::string wav = Read(content.Path() / c.file);
            // XOR with a value other than zero is certain to change the byte, and the file keeps
            // its length.
            wav.back() ^= 0x5a;  // one sample
            content.Write(c.file, wav);
        } else {
            content.Write(c.file, c.text);
        }
        auto after = AllFiles(BuildFolder(content.Path(), std::nullopt, true, key));
        // Collects files that are new or differ, and then those that are gone. An edited bundle
        // appears in both loops, under its new hash and its old one, and plain folds the two into
        // a single name, as it does for copies in several output folders.
        std::set<std::string> changed;
        for (auto& [path, bytes] : after)
            if (!before.count(path) || before.at(path) != bytes) changed.insert(plain(path));
        for (auto& [path, bytes] : before)
            if (!after.count(path)) changed.insert(plain(path));
        EXPECT_EQ(changed, c.changed);
    }
}

TEST_F(SamplesBuildTest, ServerLayoutCarriesHashesAndASignature) {
    std::string key = (out.Path() / "manifest.key").string();
    // The private key goes to the file, and the public half is returned for the check of the
    // statement below.
    std::string pub = QXTools::ManifestSigner::GenerateKey(key);
    fs::path built = Build("v2", 9, true, key);
    fs::path server = built / "server/Ravenhold/release/Android";
    std::string manifestBytes = Read(server / "MasterManifest");
    std::string error;
    // Gives a statement only if the signature verifies with this public key, so the fields
    // compared below come from signed bytes.
    auto statement = QXGame::Patch::ReleaseStatement::ParseVerified(Read(server / "MasterManifest.sig"), pub, error);
    ASSERT_TRUE(statement) << error;
    EXPECT_EQ(statement->project, "Ravenhold");
    EXPECT_EQ(statement->folder, "release");
    EXPECT_EQ(statement->platform, "Android");
    EXPECT_EQ(statement->patchVersion, "2");
    EXPECT_EQ(statement->serial, 3u);
    EXPECT_TRUE(statement->Describes(manifestBytes, error)) << error;
    std::string tampered = manifestBytes;
    // Flips one bit and keeps the length, so the refusal has to come from the content and not from
    // the size.
    tampered[5] ^= 1;
    EXPECT_FALSE(statement->Describes(tampered, error));
    EXPECT_EQ(Read(server / "MasterManifest.sig"), Read(built / "package/StreamingAssets/MasterManifest.sig"));
    MasterManifest manifest = ReadManifest(server / "MasterManifest");
    for (auto& rec : manifest.AssetBundleList) {
        fs::path remote = server / "AssetBundles" / rec->NameWithHash();
        ASSERT_TRUE(fs::exists(remote)) << remote;
        EXPECT_EQ(Md5(Read(remote)), rec->MD5);
        // The server and the package hold the same bytes under different names: with the hash on
        // the server, plain in the package.
        EXPECT_EQ(Read(remote), Read(built / "package/StreamingAssets/AssetBundles" / rec->Name.str()));
    }
    // Opened with the engine's plain loader and without a header length, unlike the packaged copy
    // in the loading test above.
    auto deps = Engine::AssetBundle::LoadFromFile((server / "AssetBundles/AssetBundles").string());
    ASSERT_TRUE(deps);
    auto engineManifest = deps->LoadAsset<Engine::AssetBundleManifest>("AssetBundleManifest");
    ASSERT_TRUE(engineManifest);
    std::string materials = manifest.GetABNameWithHash("materials.bundle");
    // Confirms that the name really carries a hash; otherwise the lookup in the dependency
    // manifest would prove nothing about hashed names.
    EXPECT_NE(materials, "materials.bundle");
    EXPECT_EQ(engineManifest->GetAllDependencies(materials), std::vector<std::string>{manifest.GetABNameWithHash("shaders.bundle")});
}

TEST_F(SamplesBuildTest, VersionTwoChangesOnlyWhatChanged) {
    // Built without a seed on purpose: a bundle's header then depends on its own content alone,
    // which lets the MD5 of an unchanged bundle match across the two versions.
    MasterManifest v1 = ReadManifest(Build("v1", std::nullopt) / "package/StreamingAssets/MasterManifest");
    MasterManifest v2 = ReadManifest(Build("v2", std::nullopt) / "package/StreamingAssets/MasterManifest");
    auto hash = [](const MasterManifest& m, const std::string& n) { return m.GetAssetBundleLoader(n)->Hash; };
    auto md5 = [](const MasterManifest& m, const std::string& n) { return m.GetAssetBundleLoader(n)->MD5; };
    // Both values are compared because they cover different things: MD5 is taken over the stored
    // file, so a changed header would show there.
    for (const char* same : {"shaders", "audio", "textures", "ui/panels", "spine"}) {
        EXPECT_EQ(hash(v1, same), hash(v2, same)) << same;
        EXPECT_EQ(md5(v1, same), md5(v2, same)) << same;  // the file as served, header included
    }
    // The other side of the same promise: content that differs between the versions must get a new
    // hash, or a device would keep its old copy.
    for (const char* changed : {"script_lua", "materials", "ui/icons", "config", "scenes/battle", "asset_map"})
        EXPECT_NE(hash(v1, changed), hash(v2, changed)) << changed;
}

}  // namespace
