/*
 * Checks the Utils helpers: addresses and folders, file hashing and saving, AES text encryption,
 * colour text, and coroutines for packaged files and delayed calls. Plain results are compared
 * with fixed values, file work is read back from the disk, and coroutines are driven by stepping
 * the fixture's player while callbacks raise counters. Failures reach the caller in different
 * ways, as a logged line with empty text, a false return, a null passed to a callback or an
 * exception, and the tests hold each helper to its own way.
 */
#include "engine/platform/Application.h"
#include "engine/runtime/Coroutine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ScriptComponent.h"
#include "framework/common/ArgumentNullException.h"
#include "framework/common/CryptographicException.h"
#include "framework/common/Utils.h"
#include "support/PlayerFixture.h"

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <thread>

namespace {

namespace fs = std::filesystem;
using QXGame::Utils;
using Bytes = std::vector<uint8_t>;

Bytes B(const std::string& s) { return {s.begin(), s.end()}; }
Bytes FromHex(const std::string& hex) {
    Bytes out;
    // Two digits make one byte, so "2e" gives 46. A single digit left at the end is ignored.
    for (size_t i = 0; i + 1 < hex.size(); i += 2) out.push_back(static_cast<uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return out;
}
// A file that cannot be opened reads as empty text, the same as an empty file.
std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

class UtilsTest : public QXTest::PlayerFixture {};

TEST_F(UtilsTest, RandomUrlAppendsSignedNumberEvenAfterAQuery) {
    std::set<std::string> seen;
    bool negative = false;
    for (int i = 0; i < 64; ++i) {
        std::string url = Utils::GetRandomURL("a/b?x=1");
        // rfind with position 0 can match only at the start, which makes it a prefix check. The
        // address already has a query, and the helper still adds a second question mark.
        ASSERT_EQ(url.rfind("a/b?x=1?nocache=", 0), 0u) << url;
        std::string number = url.substr(std::string("a/b?x=1?nocache=").size());
        size_t used = 0;
        long long v = std::stoll(number, &used);
        // stoll stops at the first character that is not part of the number, so equal sizes prove
        // nothing follows it.
        EXPECT_EQ(used, number.size());
        EXPECT_GE(v, INT32_MIN);
        EXPECT_LT(v, INT32_MAX);
        negative |= v < 0;
        seen.insert(url);
    }
    EXPECT_TRUE(negative);
    // At least 61 of the 64 addresses must differ, which leaves room for three chance repeats.
    EXPECT_GT(seen.size(), 60u);
}

TEST_F(UtilsTest, UrlCombineKeepsEverySlash) {
    EXPECT_EQ(Utils::URLCombine("x", {}), "x");
    EXPECT_EQ(Utils::URLCombine("x/", {"y"}), "x//y");
    // One slash goes before each part, whatever the part holds: "/a", then "/" for the empty part,
    // then "/b/".
    EXPECT_EQ(Utils::URLCombine("http://h", {"a", "", "b/"}), "http://h/a//b/");
}

TEST_F(UtilsTest, FileHashIsLowerCaseMd5OfTheWholeFile) {
    auto empty = data.Write("empty.bin", "");
    // An empty file has a real hash, so empty text can stand for failure alone.
    EXPECT_EQ(Utils::GetFileHash(empty.string()), "d41d8cd98f00b204e9800998ecf8427e");
    auto fox = data.Write("fox.txt", "The quick brown fox jumps over the lazy dog");
    EXPECT_EQ(Utils::GetFileHash(fox.string()), "9e107d9d372bb6826bd81d3542a419d6");
    // larger than one read piece, with a tail
    std::string big((3 << 20) + 17, '\0');
    // The first term repeats every 256 bytes and the second shifts it by one every 512, so
    // neighbouring 512-byte stretches differ.
    for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i * 131 + (i >> 9));
    auto bigPath = data.Write("big.bin", big);
    std::string expected = Utils::GetFileHash(bigPath.string());
    EXPECT_EQ(expected.size(), 32u);
    // Flips one bit in the very last byte, inside the 17-byte tail. An equal hash would mean the
    // tail was not read.
    big[big.size() - 1] ^= 1;
    data.Write("big2.bin", big);
    EXPECT_NE(Utils::GetFileHash((data.Path() / "big2.bin").string()), expected);
    EXPECT_TRUE(log->Lines().empty());
}

TEST_F(UtilsTest, FileHashFailuresLogOneLineAndGiveEmptyText) {
    std::string missing = (data.Path() / "nope.bin").string();
    EXPECT_EQ(Utils::GetFileHash(missing), "");
    ASSERT_EQ(log->Lines().size(), 1u);
    EXPECT_EQ(log->Lines()[0].type, Engine::LogType::Error);
    EXPECT_EQ(log->Lines()[0].text.rfind("Can not Get File Hash Could not find file '" + missing + "'.", 0), 0u) << log->Lines()[0].text;
    // Cleared so that the next count covers only the second failure.
    log->Clear();
    EXPECT_EQ(Utils::GetFileHash(data.Str()), "");  // a directory
    ASSERT_EQ(log->Lines().size(), 1u);
    EXPECT_EQ(log->Lines()[0].text.rfind("Can not Get File Hash Access to the path", 0), 0u) << log->Lines()[0].text;
}

TEST_F(UtilsTest, SaveToFileCreatesFoldersReplacesContentAndReportsFailure) {
    fs::path target = data.Path() / "a" / "b" / "c.bin";
    ASSERT_TRUE(Utils::SaveToFile(target.string(), B("first content")));
    EXPECT_EQ(ReadAll(target), "first content");
    ASSERT_TRUE(Utils::SaveToFile(target.string(), B("2nd")));
    EXPECT_EQ(ReadAll(target), "2nd");
    EXPECT_FALSE(fs::exists(target.string() + ".tmp"));
    ASSERT_TRUE(Utils::SaveToFile(target.string(), Bytes{}));
    // file_size throws for a missing file, so this proves that an empty file exists, which ReadAll
    // could not.
    EXPECT_EQ(fs::file_size(target), 0u);
    // the target is a directory: the write fails, nothing is thrown
    fs::create_directories(data.Path() / "dir");
    EXPECT_FALSE(Utils::SaveToFile((data.Path() / "dir").string(), B("x")));
    // a write that cannot finish leaves the old content whole
    fs::create_directories(target.string() + ".tmp");
    // The directory occupies the ".tmp" name, so the save fails before the target changes. The
    // target keeps the zero bytes of the last good save.
    EXPECT_FALSE(Utils::SaveToFile(target.string(), B("never seen")));
    EXPECT_EQ(fs::file_size(target), 0u);
    fs::remove(target.string() + ".tmp");
    // a file where a folder must go: creating the folder throws
    data.Write("file", "x");
    // A failed write returns false but a failed folder creation throws, so a caller has to be
    // ready for both.
    EXPECT_THROW(Utils::SaveToFile((data.Path() / "file" / "sub" / "x.bin").string(), B("x")), fs::filesystem_error);
}

TEST_F(UtilsTest, RecursivelyCreateDirectoryMakesEveryMissingParent) {
    fs::path deep = data.Path() / "x" / "y" / "z";
    Utils::RecursivelyCreateDirectory(deep.string() + "/");
    EXPECT_TRUE(fs::is_directory(deep));
    Utils::RecursivelyCreateDirectory(deep.string());  // exists: nothing happens
    Utils::RecursivelyCreateDirectory((data.Path() / "p//q").string());
    EXPECT_TRUE(fs::is_directory(data.Path() / "p" / "q"));
    auto cwd = fs::current_path();
    // A relative path is resolved against the working directory, which belongs to the whole
    // process, so it is put back straight after the call.
    fs::current_path(data.Path());
    Utils::RecursivelyCreateDirectory("rel/one");
    fs::current_path(cwd);
    EXPECT_TRUE(fs::is_directory(data.Path() / "rel" / "one"));
}

// Cipher texts computed with `openssl enc -aes-256-cbc` on the zero-padded or cut key and IV.
const std::string Plain = "Hello, 世界! AES test";
// Plain is 23 bytes in UTF-8, three for each Chinese character, and padding fills it up to two
// 16-byte blocks. That makes 32 bytes, or 64 hex digits.
const std::string CipherKey5Iv2 = "2e6d4a2e9a76673804b90254815bd05cd0d193d42bdd3503baef319b510142a1";
const std::string CipherKey40Iv16 = "096d390e9b5e5b546b65bc0a3665bb73f39f15590416d813be24449549688a2a";

TEST_F(UtilsTest, AesNormalisesShortAndLongKeysAndMatchesAnIndependentCipher) {
    // The 5-byte key gets 27 zero bytes to reach 32, and the 2-byte IV gets 14 to reach 16.
    Bytes key5 = B("abcde");
    Bytes iv2 = B("iv");
    EXPECT_EQ(Utils::EncryptStringToBytesAes(Plain, key5, iv2), FromHex(CipherKey5Iv2));
    EXPECT_EQ(Utils::DecryptStringFromBytesAes(FromHex(CipherKey5Iv2), key5, iv2), Plain);

    Bytes key40 = B("0123456789abcdefghijklmnopqrstuvwxyzABCD");
    Bytes iv16 = B("fedcba9876543210");
    Bytes cipher = Utils::EncryptStringToBytesAes(Plain, key40, iv16);
    EXPECT_EQ(cipher, FromHex(CipherKey40Iv16));
    // Encrypted with 40 key bytes and opened with the first 32, so the last eight, "wxyzABCD",
    // play no part.
    Bytes first32(key40.begin(), key40.begin() + 32);
    EXPECT_EQ(Utils::DecryptStringFromBytesAes(cipher, first32, iv16), Plain);
    // 20 bytes of IV are cut to 16
    Bytes iv20 = B("fedcba9876543210XXXX");
    EXPECT_EQ(Utils::DecryptStringFromBytesAes(cipher, key40, iv20), Plain);
}

TEST_F(UtilsTest, AesArgumentFailuresNameTheFirstMissingParameter) {
    struct Case {
        std::string text;
        Bytes key, iv;
        std::string param;
    };
    // Each case supplies one argument more than the one before, which shows the order of the
    // checks: text, key, then IV.
    const std::vector<Case> cases{{"", {}, {}, "plainText"}, {"x", {}, {}, "Key"}, {"x", B("k"), {}, "IV"}};
    for (const auto& c : cases) {
        try {
            Utils::EncryptStringToBytesAes(c.text, c.key, c.iv);
            // ADD_FAILURE records the failure and carries on, so the remaining cases still run.
            ADD_FAILURE() << "no failure for " << c.param;
        } catch (const QXGame::Common::ArgumentNullException& e) {
            EXPECT_EQ(e.ParamName(), c.param);
        }
        try {
            // The single byte "x" is no whole cipher block, yet the argument failure is what comes
            // out, because the arguments are checked before any decryption.
            Utils::DecryptStringFromBytesAes(B(c.text), c.key, c.iv);
            ADD_FAILURE() << "no failure for " << c.param;
        } catch (const QXGame::Common::ArgumentNullException& e) {
            EXPECT_EQ(e.ParamName(), c.param == "plainText" ? "cipherText" : c.param);
        }
    }
}

TEST_F(UtilsTest, AesWrongKeyOrDamagedDataFailsWithThePaddingFailure) {
    Bytes key = B("right key"), iv = B("iv");
    // The text is 35 bytes, so padding brings the cipher text to 48, three blocks of 16.
    Bytes cipher = Utils::EncryptStringToBytesAes("a secret of some length, two blocks", key, iv);
    int failures = 0;
    // a wrong key passes the padding check by chance about once in 256 tries; count over many keys
    for (int i = 0; i < 20; ++i) {
        try {
            std::string out = Utils::DecryptStringFromBytesAes(cipher, B("wrong key " + std::to_string(i)), iv);
            // When a wrong key gets past the padding check, the result must at least not be the
            // secret.
            EXPECT_NE(out, "a secret of some length, two blocks");
        } catch (const QXGame::Common::CryptographicException&) {
            ++failures;
        }
    }
    // Leaves room for three chance passes in 20. The keys and IV are fixed, so the count does not
    // vary between runs.
    EXPECT_GE(failures, 17);
    // Leaves 45 bytes, which is not a multiple of 16.
    Bytes cut(cipher.begin(), cipher.end() - 3);
    EXPECT_THROW(Utils::DecryptStringFromBytesAes(cut, key, iv), QXGame::Common::CryptographicException);
}

TEST_F(UtilsTest, AesDecryptionHonoursAByteOrderMark) {
    Bytes key = B("k"), iv = B("i");
    // The three mark bytes are dropped, so text that starts with a mark does not come back byte
    // for byte.
    EXPECT_EQ(Utils::DecryptStringFromBytesAes(Utils::EncryptStringToBytesAes("\xEF\xBB\xBFtext", key, iv), key, iv), "text");
    // UTF-16 little endian with its mark
    std::string utf16("\xFF\xFEh\0i\0", 6);
    // The six bytes are FF FE 68 00 69 00: the mark and two 16-bit units, which come back as the
    // two UTF-8 bytes of "hi".
    EXPECT_EQ(Utils::DecryptStringFromBytesAes(Utils::EncryptStringToBytesAes(utf16, key, iv), key, iv), "hi");
}

TEST_F(UtilsTest, ColorToHexIsSixUpperCaseDigitsWithoutAlpha) {
    // 171 is 10 * 16 + 11, hence "AB"; the alpha of 12 leaves no trace.
    EXPECT_EQ(Utils::ColorToHex({255, 0, 171, 12}), "FF00AB");
    // Values below 16 keep a leading zero, so the text is always six digits long.
    EXPECT_EQ(Utils::ColorToHex({1, 2, 3, 255}), "010203");
}

TEST_F(UtilsTest, StreamingWwwPathIsAnAddressOnlyOnIos) {
    std::string joined = (fs::path(package.Path()) / "StreamingAssets" / "MasterManifest").string();
    EXPECT_EQ(Utils::GetStreamingWWWPath("MasterManifest"), joined);
    Engine::Application::InternalState().platform = Engine::RuntimePlatform::IPhonePlayer;
    EXPECT_EQ(Utils::GetStreamingWWWPath("MasterManifest"), "file://" + joined);
}

TEST_F(UtilsTest, ReadStreamingAssetHandsBytesOrNullInALaterFrame) {
    package.Write("StreamingAssets/AssetBundleMD5", std::string("\x01\x00\xFFmd5", 6));
    auto host = Engine::GameObject::Create("host")->AddComponent<Engine::ScriptComponent>();
    int calls = 0;
    std::optional<Bytes> got;
    bool gotNull = false;
    host->StartCoroutine(Utils::ReadStreamingAsset("AssetBundleMD5", [&](const Bytes* bytes) {
        ++calls;
        // The bytes are copied out inside the callback, so the check further down does not rely on
        // the pointer still being good.
        if (bytes) got = *bytes;
    }));
    host->StartCoroutine(Utils::ReadStreamingAsset("missing.bin", [&](const Bytes* bytes) {
        ++calls;
        gotNull = bytes == nullptr;
    }));
    EXPECT_EQ(calls, 0);  // never within the frame that started the read
    // the file is read on a worker thread: give it wall time between frames
    ASSERT_TRUE(player->StepUntil([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return calls == 2;
    }, 3000));
    ASSERT_TRUE(got.has_value());
    // The zero and 0xFF bytes would show up any step that handled the content as text, since a C
    // string would end at the zero.
    EXPECT_EQ(*got, Bytes({1, 0, 0xFF, 'm', 'd', '5'}));
    EXPECT_TRUE(gotNull);
    std::string address = Utils::GetStreamingWWWPath("missing.bin");
    EXPECT_EQ(log->Count("ReadStreamingAsset " + address + " Error! "), 1u);
    // The coroutine is never started here, so the null callback has to be refused by the call
    // itself.
    EXPECT_THROW(Utils::ReadStreamingAsset("x", nullptr), QXGame::Common::ArgumentNullException);
}

TEST_F(UtilsTest, DelayCallRunsAfterScaledTimeSharesWaitsAndDiesWithItsHost) {
    auto go = Engine::GameObject::Create("host");
    auto host = go->AddComponent<Engine::ScriptComponent>();
    int fired = 0;
    Utils::DelayCallFunction(*host, [&] { ++fired; }, 0.5f);
    Utils::DelayCallFunction(*host, nullptr, 0.5f);  // no function: nothing to call
    // Taken after two calls with the same delay, which share the one entry stored under 0.5.
    size_t cached = Utils::waitDic.size();
    EXPECT_EQ(Utils::waitDic.count(0.5f), 1u);
    player->StepFrames(20, 0.02);  // 0.4 s
    EXPECT_EQ(fired, 0);
    // Ten more frames bring the total to 0.6 s, past the delay. The count of 1 also shows that the
    // call without a function did no harm.
    player->StepFrames(10, 0.02);
    EXPECT_EQ(fired, 1);
    Utils::DelayCallFunction(*host, [&] { ++fired; }, 0.5f);
    EXPECT_EQ(Utils::waitDic.size(), cached);
    // Switching the host off ends its pending call: the 1.2 s that follow are more than twice the
    // delay, and the counter stays at 1.
    go->SetActive(false);
    player->StepFrames(60, 0.02);
    EXPECT_EQ(fired, 1);
}

}  // namespace
