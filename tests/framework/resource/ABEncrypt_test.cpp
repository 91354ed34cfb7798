/*
 * Checks that bundle files are scrambled by putting H extra bytes in front of the untouched
 * content, and that loading skips those bytes again. The tests go from a single file, written by
 * EncryptFile and loaded both directly and asynchronously, to the header filler and then to
 * Encrypt, which copies a whole folder. Whether a header is added or skipped depends on the file
 * name. Writer and loader must be given the same H, since the file is only read correctly from the
 * byte where the plain bundle starts.
 */
#include "engine/bundle/BundleWriter.h"
#include "engine/core/Random.h"
#include "engine/resources/TextAsset.h"
#include "framework/config/GameConfig.h"
#include "framework/resource/ABEncrypt.h"
#include "support/PlayerFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

using namespace QXGame::Resource;
namespace fs = std::filesystem;

namespace {

class ABEncryptTest : public QXTest::PlayerFixture {
protected:
    // Binary mode keeps the bytes as they are on each platform. A missing file gives an empty
    // string, not an error.
    static std::string Read(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // The folder test calls this again to get the expected bytes, so equal text has to build equal
    // bundles.
    static std::string Bundle(const std::string& text) {
        Engine::BundleWriter w;
        w.Add(Engine::BundleEntryType::TextAsset, "Assets/a.txt", text);
        return w.Build();
    }
    const int H = QXGame::Config::GameConfig::ABEncryptLength;
};

TEST_F(ABEncryptTest, ScrambledFileIsHBytesLongerAndLoadsPastThem) {
    std::string plain = Bundle("payload of the bundle");
    auto src = package.Write("AssetBundles/ui/main.bundle", plain);
    std::string to = (package.Path() / "main_scrambled.bundle").string();
    ASSERT_TRUE(ABEncrypt::EncryptFile(src.string(), to, H));
    std::string scrambled = Read(to);
    ASSERT_EQ(scrambled.size(), plain.size() + static_cast<size_t>(H));
    EXPECT_EQ(scrambled.substr(static_cast<size_t>(H)), plain);
    // The header is H consecutive bytes of the buffer itself, from a start in [H, L).
    bool found = false;
    // Tries each possible start. With H = 4 and 10 plain bytes the starts are 4 to 9, and the last
    // one reads bytes 9 to 12 of 14. The plain bundle must be longer than H, or there would be no
    // start to try.
    for (size_t a = static_cast<size_t>(H); a < plain.size() && !found; ++a) {
        std::string expect;
        for (size_t i = 0, k = a; i < static_cast<size_t>(H); ++i, ++k) expect += scrambled[k % scrambled.size()];
        found = scrambled.substr(0, static_cast<size_t>(H)) == expect;
    }
    EXPECT_TRUE(found);

    auto bundle = ABEncrypt::LoadAssetBundle(to, H);
    ASSERT_TRUE(bundle);
    EXPECT_EQ(bundle->LoadAsset<Engine::TextAsset>("Assets/a.txt")->GetText(), "payload of the bundle");
    // Unloaded first, because the asynchronous load opens the same file again.
    bundle->Unload(true);
    auto request = ABEncrypt::LoadAssetBundleAsync(to, H);
    // One step of the player has to be enough to complete the request.
    player->Step();
    ASSERT_TRUE(request->IsDone());
    EXPECT_TRUE(request->GetAssetBundle());
}

TEST_F(ABEncryptTest, OnlyBundleNamesSkipTheHeader) {
    // This name does not end in .bundle, so the file is read from its first byte even though H is
    // passed.
    auto plain = package.Write("AssetBundles/AssetBundles", Bundle("x"));
    EXPECT_TRUE(ABEncrypt::LoadAssetBundle(plain.string(), H));
    // .bundle in the middle of a name does not count. The filler is not skipped, is read as the
    // start of the bundle, and the load fails.
    auto other = package.Write("AssetBundles/x.bundle.bak", std::string(static_cast<size_t>(H), 'j') + Bundle("x"));
    EXPECT_FALSE(ABEncrypt::LoadAssetBundle(other.string(), H));
}

TEST_F(ABEncryptTest, SeededHeadersAreReproducible) {
    std::vector<uint8_t> a(static_cast<size_t>(H), 0), b;
    // Varied content lets different starts give different headers. The values are cut to a byte,
    // so i = 37 gives 259 - 256 = 3.
    for (int i = 0; i < 500; ++i) a.push_back(static_cast<uint8_t>(i * 7));
    b = a;
    Engine::Random::InitState(42);
    ABEncrypt::FillRandomHead(a, H);
    // Seeded again, because the first call has already drawn from the shared generator.
    Engine::Random::InitState(42);
    ABEncrypt::FillRandomHead(b, H);
    EXPECT_EQ(a, b);
    // A file shorter than the header: the draw wraps instead of reading past the end.
    std::vector<uint8_t> tiny(static_cast<size_t>(H) + 3, 1);
    ABEncrypt::FillRandomHead(tiny, H);
    // A buffer of H bytes has nothing behind the header to draw from, so it stays as it is.
    std::vector<uint8_t> empty(static_cast<size_t>(H), 0);
    ABEncrypt::FillRandomHead(empty, H);
    EXPECT_EQ(empty, std::vector<uint8_t>(static_cast<size_t>(H), 0));
}

TEST_F(ABEncryptTest, EncryptCopiesTheFolderAndScramblesOnlyBundles) {
    fs::path dir = package.Path() / "out" / "AssetBundles";
    package.Write("out/AssetBundles/ui/main.bundle", Bundle("main"));
    package.Write("out/AssetBundles/AssetBundles", Bundle("deps"));
    package.Write("out/AssetBundles/MasterManifest", "manifest bytes");
    fs::create_directories(package.Path() / "out" / "AssetBundles_encrypted");
    // An output file left from an earlier run, which must be replaced by the new manifest.
    std::ofstream(package.Path() / "out" / "AssetBundles_encrypted" / "MasterManifest") << "old";
    ABEncrypt::Encrypt(dir.string(), H);
    fs::path enc = package.Path() / "out" / QXGame::Config::GameConfig::ABEncryptedFolder;
    // Only the size is compared, since the header bytes are random.
    EXPECT_EQ(Read(enc / "ui" / "main.bundle").size(), Bundle("main").size() + static_cast<size_t>(H));
    EXPECT_EQ(Read(enc / "AssetBundles"), Bundle("deps"));
    EXPECT_EQ(Read(enc / "MasterManifest"), "manifest bytes");

    // A relative folder whose files share its name keeps them inside the output folder.
    fs::current_path(package.Path() / "out");
    // Removes the output of the first run, so that what is found below comes from the relative
    // path.
    fs::remove_all("AssetBundles_encrypted");
    ABEncrypt::Encrypt("AssetBundles", H);
    EXPECT_TRUE(fs::exists(fs::path("AssetBundles_encrypted") / "AssetBundles"));
    // Replacing the folder name everywhere in the path would also have renamed the file
    // AssetBundles inside it.
    EXPECT_FALSE(fs::exists(fs::path("AssetBundles_encrypted") / "AssetBundles_encrypted"));
    // The working directory belongs to the whole process, so later tests must not inherit this
    // test's folder.
    fs::current_path(fs::temp_directory_path());
}

TEST_F(ABEncryptTest, UnreadableSourceIsLogged) {
    std::string to = (package.Path() / "to.bundle").string();
    EXPECT_FALSE(ABEncrypt::EncryptFile((package.Path() / "missing.bundle").string(), to, H));
    EXPECT_TRUE(log->ContainsExact("文件加密失败，读取文件失败：" + (package.Path() / "missing.bundle").string()));
    // The target may be absent or empty. Testing exists first keeps file_size from throwing.
    EXPECT_FALSE(fs::exists(to) && fs::file_size(to) > 0);
}

}  // namespace
