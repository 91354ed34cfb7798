/*
 * Fixes the byte layout of the stored tables and checks how unreadable input is refused. A
 * manifest is a four-byte little-endian record count, then for each record the name, an eight-byte
 * size, the MD5 and the hash, with each string preceded by its length in bytes. Tests collect
 * written bytes through the helper Bytes, compare them with bytes spelled out by hand and pass
 * them to a BinaryReader. The reader itself throws at the end of its data, whereas Deserialize
 * returns false and logs the reason.
 */
#include "framework/resource/AssetBundleMD5.h"
#include "framework/resource/BinaryReader.h"
#include "framework/resource/BinaryWriter.h"
#include "framework/resource/MasterManifest.h"
#include "support/PlayerFixture.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace QXGame::Resource;

namespace {

class BinaryEncodingTest : public QXTest::PlayerFixture {};

// Flushed before the text is taken, so that nothing the writer may still hold is missing from the
// result.
std::string Bytes(const std::function<void(BinaryWriter&)>& write) {
    std::ostringstream out;
    BinaryWriter w(out);
    write(w);
    w.Flush();
    return out.str();
}

TEST_F(BinaryEncodingTest, EmptyManifestIsFourZeroBytesAndReadsAsEmpty) {
    MasterManifest m;
    std::string bytes = Bytes([&](BinaryWriter& w) { m.Serialize(w); });
    // The four bytes are the record count 0, with no records after it.
    EXPECT_EQ(bytes, std::string(4, '\0'));
    MasterManifest back;
    BinaryReader r(bytes);
    EXPECT_TRUE(back.Deserialize(r));
    EXPECT_TRUE(back.AssetBundleList.empty());
}

TEST_F(BinaryEncodingTest, StringLengthsAreSevenBitGroups) {
    struct Case {
        size_t length;
        std::string prefix;
    };
    // Each byte holds seven bits, lowest group first, and its top bit says that another byte
    // follows. For 200 the low group is 72, or 0x48, which becomes 0xc8 with the top bit, and the
    // rest is 1. The lengths 127 and 16383 are the largest that fit in one and two bytes.
    for (const Case& c : std::vector<Case>{{0, "\x00"}, {127, "\x7f"}, {128, "\x80\x01"}, {200, "\xc8\x01"}, {16383, "\xff\x7f"}, {16384, "\x80\x80\x01"}}) {
        // A string made from the literal "\x00" is empty because it ends at the zero byte, so the
        // prefix for length 0 is built with an explicit size.
        std::string prefix = c.length == 0 ? std::string(1, '\0') : c.prefix;
        std::string text(c.length, 'a');
        std::string bytes = Bytes([&](BinaryWriter& w) { w.WriteString(text); });
        EXPECT_EQ(bytes.substr(0, prefix.size()), prefix) << c.length;
        EXPECT_EQ(bytes.size(), prefix.size() + c.length);
        BinaryReader r(bytes);
        EXPECT_EQ(r.ReadString(), text);
    }
    // 200 bytes of UTF-8 that are fewer characters: the count is of bytes.
    std::string chinese;
    while (chinese.size() < 198) chinese += "资";
    // The character takes three bytes, so 66 of them make 198 and these two letters bring it to
    // 200 bytes in 68 characters.
    chinese += "ab";
    ASSERT_EQ(chinese.size(), 200u);
    std::string bytes = Bytes([&](BinaryWriter& w) { w.WriteString(chinese); });
    EXPECT_EQ(bytes.substr(0, 2), "\xc8\x01");
}

TEST_F(BinaryEncodingTest, IntegersAreLittleEndian) {
    std::string bytes = Bytes([](BinaryWriter& w) {
        w.WriteInt32(0x01020304);
        w.WriteInt64(-2);
    });
    // Four bytes for the first number, lowest byte first, then eight for -2, whose lowest byte is
    // 0xfe and the others 0xff.
    EXPECT_EQ(bytes, std::string("\x04\x03\x02\x01\xfe\xff\xff\xff\xff\xff\xff\xff", 12));
    BinaryReader r(bytes);
    EXPECT_EQ(r.ReadInt32(), 0x01020304);
    EXPECT_EQ(r.ReadInt64(), -2);
    // All 12 bytes have been read by now, so another read must throw and not return a made-up
    // number.
    EXPECT_THROW(r.ReadInt32(), EndOfStreamException);
}

TEST_F(BinaryEncodingTest, RecordsAreWrittenLargestFirstAndReadInAnyOrder) {
    // Added with sizes 5, 9 and 7, and expected in the output as 9, 7 and 5.
    MasterManifest m;
    m.AddAssetBundleLoader(std::make_shared<AssetBundleLoader>("a.bundle", 5, "m5", "h5"));
    m.AddAssetBundleLoader(std::make_shared<AssetBundleLoader>("b.bundle", 9, "m9", "h9"));
    m.AddAssetBundleLoader(std::make_shared<AssetBundleLoader>("界面/c.bundle", 7, "m7", "h7"));
    std::string bytes = Bytes([&](BinaryWriter& w) { m.Serialize(w); });
    // The explicit length keeps the zero bytes, which would otherwise end the string after the 3.
    std::string expected = std::string("\x03\0\0\0", 4);
    for (auto [name, size, md5, hash] : std::vector<std::tuple<std::string, int, std::string, std::string>>{
             {"b.bundle", 9, "m9", "h9"}, {"界面/c.bundle", 7, "m7", "h7"}, {"a.bundle", 5, "m5", "h5"}}) {
        // One byte is enough for the length because each string here is shorter than 128 bytes.
        // The name with two Chinese characters counts 6 + 1 + 8 = 15 bytes.
        expected += static_cast<char>(name.size()) + name;
        // The size as eight little-endian bytes. Writing only the lowest one and seven zeros works
        // for sizes below 256.
        expected += std::string(1, static_cast<char>(size)) + std::string(7, '\0');
        expected += static_cast<char>(md5.size()) + md5 + static_cast<char>(hash.size()) + hash;
    }
    EXPECT_EQ(bytes, expected);
    MasterManifest back;
    // The record count decides where reading stops, so what follows the third record does no harm.
    BinaryReader r(bytes + "trailing bytes are not read");
    ASSERT_TRUE(back.Deserialize(r));
    ASSERT_EQ(back.AssetBundleList.size(), 3u);
    EXPECT_EQ(back.AssetBundleList[1]->Name, "界面/c.bundle");
    EXPECT_EQ(back.AssetBundleList[1]->Size, 7);
    EXPECT_EQ(back.AssetBundleList[1]->MD5, "m7");
    EXPECT_EQ(back.AssetBundleList[1]->Hash, "h7");
}

TEST_F(BinaryEncodingTest, UnreadableManifestsKeepWhatWasReadAndLogTheReason) {
    MasterManifest m;
    m.AddAssetBundleLoader(std::make_shared<AssetBundleLoader>("big.bundle", 100, "m", "h"));
    m.AddAssetBundleLoader(std::make_shared<AssetBundleLoader>("small.bundle", 1, "m", "h"));
    std::string good = Bytes([&](BinaryWriter& w) { m.Serialize(w); });
    // Builds a manifest whose second record has the name under test. ok.bundle is the larger one
    // and is written first, so one kept record shows that reading stopped exactly at the bad name.
    auto unsafe = [](const std::string& name) {
        MasterManifest one;
        one.AddAssetBundleLoader(std::make_shared<AssetBundleLoader>("ok.bundle", 2, "m", "h"));
        one.AddAssetBundleLoader(std::make_shared<AssetBundleLoader>(name, 1, "m", "h"));
        // Trailing bytes are not read; they keep the record off the buffer's very end.
        return Bytes([&](BinaryWriter& w) { one.Serialize(w); }) + std::string(40, 't');
    };
    struct Case {
        const char* what;
        std::string bytes;
        size_t kept;
        const char* reason;
    };
    // kept counts the records read before the fault. Cutting three bytes removes the last MD5
    // letter and the whole hash of small.bundle, so only big.bundle remains. The longer texts and
    // names put the fault at or after the eighth or sixteenth byte, or at the very end, where a
    // check working in blocks could miss it. In the sixteen-byte case one dot is the 16th byte and
    // the other the 17th, and the name is refused although the dots only end a longer folder name.
    std::vector<Case> cases = {
        {"ends early", good.substr(0, good.size() - 3), 1, "Unable to read beyond the end of the stream."},
        {"count only", good.substr(0, 4), 0, "Unable to read beyond the end of the stream."},
        {"bad text", std::string("\x01\0\0\0\x02\xc3\x28", 7), 0, "not valid UTF-8"},
        {"bad text after a long ASCII run", std::string("\x01\0\0\0\x12", 5) + "abcdefghijklmnop\xc3\x28", 0, "not valid UTF-8"},
        {"cut multi-byte character", std::string("\x01\0\0\0\x09", 5) + "abcdefgh\xe8", 0, "not valid UTF-8"},
        {"negative count", std::string("\xff\xff\xff\xff", 4), 0, "Negative record count"},
        {"endless length", std::string("\x01\0\0\0\xff\xff\xff\xff\xff\x01", 10), 0, "7-bit encoded integer"},
        {"absolute name", unsafe("/etc/passwd"), 1, "not a plain relative name"},
        {"parent folder", unsafe("ui/../../x.bundle"), 1, "not a plain relative name"},
        {"backslash", unsafe("ui\\x.bundle"), 1, "not a plain relative name"},
        {"nul", unsafe(std::string("x\0.bundle", 9)), 1, "not a plain relative name"},
        {"parent folder across sixteen bytes", unsafe("abcdefghijklmno../x.bundle"), 1, "not a plain relative name"},
        {"parent folder at the end", unsafe("ui/x.bundle/.."), 1, "not a plain relative name"},
        {"nul at the end", unsafe(std::string("ui/x.bundle\0", 12)), 1, "not a plain relative name"},
        {"backslash in a long name", unsafe(std::string(300, 'a') + "\\x.bundle"), 1, "not a plain relative name"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared for each case, so that the reason found below is its own.
        log->Clear();
        MasterManifest back;
        BinaryReader r(c.bytes);
        EXPECT_FALSE(back.Deserialize(r));
        EXPECT_EQ(back.AssetBundleList.size(), c.kept);
        // Must stop here on an empty log, because back() needs an element.
        ASSERT_FALSE(log->Texts().empty());
        EXPECT_EQ(log->Texts().back().rfind("Can not Deserialize MasterManifest, Reason: ", 0), 0u);
        EXPECT_TRUE(log->Contains(c.reason));
    }
}

TEST_F(BinaryEncodingTest, FailedWritesAreLoggedPerTable) {
    std::ostringstream broken;
    // The stream is bad from the start, so nothing can be written through it.
    broken.setstate(std::ios::badbit);
    BinaryWriter w(broken);
    MasterManifest m;
    // A failed write must not throw out of Serialize, or the tables after this one would never be
    // reached with the shared writer.
    m.Serialize(w);
    AssetBundleMD5 md5;
    md5.Serialize(w);
    AssetMap assetMap;
    assetMap.Serialize(w);
    LuaFileMap lua;
    lua.Serialize(w);
    SpriteAtlasMap atlas;
    atlas.Serialize(w);
    // Each table names itself in its message, which shows that all five reported their own
    // failure.
    for (const char* m : {"Can not Serialize MasterManifest, Reason: ", "Can not Serialize AssetMD5, Reason: ", "Can not Serialize AssetMap, Reason: ",
                          "Can not Serialize LuaFileMap, Reason: ", "Can not Serialize SpriteAtlasMap, Reason: "})
        EXPECT_TRUE(log->Contains(m)) << m;
}

}  // namespace
