/*
 * Covers a set of static helpers: joining and checking text, comparing versions, parsing enums and
 * numbers, hashing, time stamps, stored settings, device checks and creating UI panels. The tests
 * named Pure need no engine setup, while the others use the player fixture because they touch
 * settings, device facts or the scene. Most of them run tables of input and expected result, so an
 * edge case can be added as one more row. The enums must be given a name and have their members
 * registered before text can be parsed into them by member name.
 */
#include "engine/core/TypeRegistry.h"
#include "engine/platform/Application.h"
#include "engine/platform/Device.h"
#include "engine/platform/SettingsStore.h"
#include "engine/resources/BuiltinResources.h"
#include "engine/scene/ObjectTree.h"
#include "engine/scene/RectTransform.h"
#include "framework/common/ArgumentNullException.h"
#include "framework/common/FormatException.h"
#include "framework/common/FrameworkUtils.h"
#include "framework/common/InvalidOperationException.h"
#include "framework/common/OverflowException.h"
#include "framework/ui/UIRootController.h"
#include "support/PlayerFixture.h"

#include <sqlite3.h>

#include <chrono>
#include <cmath>
#include <optional>

namespace {

using QXGame::Common::FrameworkUtils;

// The values are separate bits, so a list of names can be combined: Apple and Plum give 1 | 4 = 5.
enum class Fruit { None = 0, Apple = 1, Pear = 2, Plum = 4 };
// This enum and the two below differ in underlying type, so the limits of 8-bit unsigned, 8-bit
// signed and 64-bit values can each be tested.
enum class Tiny : uint8_t { Zero = 0, Top = 255 };
enum class Signed8 : int8_t { Low = -128, High = 127 };
enum class Wide : int64_t { Near = 1, Far = 9000000000LL };

}  // namespace

// The text here is the key under which the members are registered below; the two have to match
// exactly.
QX_ENUM_NAME(Fruit, "TestFruit")
QX_ENUM_NAME(Tiny, "TestTiny")
QX_ENUM_NAME(Signed8, "TestSigned8")
QX_ENUM_NAME(Wide, "TestWide")

namespace {

// The constructor of this global object runs during static initialisation, so the names are in
// place before the first test starts.
const struct FruitMembers {
    FruitMembers() {
        auto& types = Engine::TypeRegistry::Get();
        types.RegisterEnum("TestFruit", {{"None", 0}, {"Apple", 1}, {"Pear", 2}, {"Plum", 4}});
        types.RegisterEnum("TestTiny", {{"Zero", 0}, {"Top", 255}});
        types.RegisterEnum("TestSigned8", {{"Low", -128}, {"High", 127}});
        types.RegisterEnum("TestWide", {{"Near", 1}});
    }
} fruitMembers;

class FrameworkUtilsTest : public QXTest::PlayerFixture {};

TEST(FrameworkUtilsPure, CombineStrWith) {
    EXPECT_EQ(FrameworkUtils::CombineStrWith("/", {}), "");
    EXPECT_EQ(FrameworkUtils::CombineStrWith("/", {"one"}), "one");
    // The separator goes between every two pieces without looking at them: "a/" + "/" + "b" + "/"
    // + "" gives "a//b/". Slashes are not merged and empty pieces are not skipped.
    EXPECT_EQ(FrameworkUtils::CombineStrWith("/", {"a/", "b", ""}), "a//b/");
    EXPECT_EQ(FrameworkUtils::CombineStrWith(", ", {"x", "y"}), "x, y");
}

TEST(FrameworkUtilsPure, CompareVersionsTable) {
    struct Case {
        const char* a;
        const char* b;
        int expected;
    };
    // Pieces compare as integers, not as text, so 10 beats 9 and "02" equals "2". The shorter
    // version is padded with zeros, which makes "2" equal to "2.0.0", and blanks around a piece
    // are ignored.
    const Case cases[] = {
        {"1.10", "1.9", 1}, {"1.9", "1.10", -1}, {"2", "2.0.0", 0}, {"1.2", "1.2.0", 0}, {"1.2.1", "1.2", 1},
        {"0.0.1", "0.0.2", -1}, {"10", "9.99", 1}, {" 3.1", "3.1", 0}, {"-1", "0", -1}, {"1.02", "1.2", 0},
        {"2147483647", "2147483646", 1},
    };
    for (const auto& c : cases) EXPECT_EQ(FrameworkUtils::CompareVersions(c.a, c.b), c.expected) << c.a << " vs " << c.b;
}

TEST(FrameworkUtilsPure, CompareVersionsPropagatesIntegerParseFailures) {
    // An empty piece is as invalid as a letter: "1..2" fails on its middle piece, and the empty
    // string counts as one empty piece.
    for (const char* bad : {"1.a", "1..2", "", "1.2-beta", "v1"})
        EXPECT_THROW(FrameworkUtils::CompareVersions(bad, "1.0"), QXGame::Common::FormatException) << bad;
    // The first pieces are equal, so the second one is parsed; 2147483648 is one more than a
    // signed 32-bit integer can hold.
    EXPECT_THROW(FrameworkUtils::CompareVersions("1.2147483648", "1"), QXGame::Common::OverflowException);
    // the pieces are parsed in order: a difference before the bad piece decides first
    EXPECT_EQ(FrameworkUtils::CompareVersions("2.x", "1.0"), 1);
}

TEST(FrameworkUtilsPure, CheckStringLegalTable) {
    struct Case {
        std::string text;
        bool legal;
    };
    // Only the exact lower-case words "null" and "nil" are refused, so "Null" and "nullx" pass.
    // Letters outside ASCII are legal, but the wide space U+3000 and the no-break space U+00A0 are
    // refused like ordinary blanks.
    const std::vector<Case> cases{
        {"player01", true}, {"", true},        {"Null", true},     {"Nil", true},       {"玩家", true},
        {"a-b_c.d", true},  {"null", false},   {"nil", false},     {"a b", false},      {"a+b", false},
        {"a@b", false},     {"50%", false},    {"say\"hi", false}, {"it's", false},     {"tab\tx", false},
        {"line\n", false},  {"$cash", false},  {"#tag", false},    {"x^2", false},      {"a*b", false},
        {"ideographic\u3000space", false},     {"nbsp\u00a0", false}, {"nullx", true},
    };
    for (const auto& c : cases) EXPECT_EQ(FrameworkUtils::CheckStringLegal(c.text), c.legal) << c.text;
    // A null pointer is an error, in contrast to empty text, which counts as legal.
    EXPECT_THROW(FrameworkUtils::CheckStringLegal(static_cast<const char*>(nullptr)), QXGame::Common::ArgumentNullException);
}

TEST(FrameworkUtilsPure, HmacSha256MatchesAnIndependentDigest) {
    // computed with `openssl dgst -sha256 -hmac key`
    EXPECT_EQ(FrameworkUtils::ComputeHmacSha256("key", "The quick brown fox jumps over the lazy dog"),
              "f7bc83f430538424b13298e6aa6fb143ef4d59a14946175997479dbc2d1a3cd8");
    // An empty key and message are accepted; the 32-byte digest is written as two hex digits per
    // byte, hence 64 characters.
    EXPECT_EQ(FrameworkUtils::ComputeHmacSha256("", "").size(), 64u);
}

TEST(FrameworkUtilsPure, TryParseEnumNeverFails) {
    struct Case {
        std::string text;
        bool ok;
        int value;
    };
    // Names are case-sensitive, may have blanks around them and may form a comma list. Numerals
    // pass even when no member has that value, such as -7. The value 99999999999 is refused
    // because it does not fit the enum's 32-bit type.
    const std::vector<Case> cases{
        {"Pear", true, 2},   {" Plum ", true, 4},  {"Apple, Plum", true, 5}, {"3", true, 3},   {"-7", true, -7},
        {"pear", false, 0},  {"", false, 0},       {"Apple,", false, 0},    {"Kiwi", false, 0}, {"99999999999", false, 0},
        {"1x", false, 0},
    };
    for (const auto& c : cases) {
        // Starts at a non-zero member so that a failed parse has to reset it to 0; leaving the old
        // value in place would fail the check.
        Fruit f = Fruit::Plum;
        EXPECT_EQ(FrameworkUtils::TryParseEnum(c.text, f), c.ok) << c.text;
        EXPECT_EQ(static_cast<int>(f), c.value) << c.text;
    }
}

TEST(FrameworkUtilsPure, TryParseEnumTakesNumbersInTheEnumsOwnWidth) {
    struct Case {
        std::string text;
        bool ok;
        int64_t value;
    };
    // The sample argument only carries the enum type into the generic lambda; its value is not
    // used.
    auto check = [](auto sample, const std::vector<Case>& cases) {
        using E = decltype(sample);
        for (const auto& c : cases) {
            // Non-zero at the start, so a refused text has to overwrite it with 0.
            E e = static_cast<E>(1);
            EXPECT_EQ(FrameworkUtils::TryParseEnum(c.text, e), c.ok) << c.text;
            EXPECT_EQ(static_cast<int64_t>(e), c.value) << c.text;
        }
    };
    // Out-of-range numbers are refused, not wrapped: 256 does not turn into 0 with success. A
    // minus sign is accepted for an unsigned type only when the value is zero.
    check(Tiny{}, {{"255", true, 255}, {"300", false, 0}, {"256", false, 0}, {"-1", false, 0}, {"-0", true, 0}, {"+7", true, 7}});
    check(Signed8{}, {{"-128", true, -128}, {"127", true, 127}, {"128", false, 0}, {"-129", false, 0}});
    // The last text is 2 to the power of 63, one above the largest signed 64-bit value.
    check(Wide{}, {{"9000000000", true, 9000000000LL}, {"-9000000000", true, -9000000000LL}, {"9223372036854775808", false, 0}});
}

TEST(FrameworkUtilsPure, ConvertStrToTypeReadsCharsAndHexAsThePlatformConvertersDo) {
    struct CharCase {
        std::string text;
        char value;
    };
    // A single character is taken as it is; longer text is trimmed first; nothing is '\0'.
    for (const CharCase& c : {CharCase{"", '\0'}, CharCase{" a ", 'a'}, CharCase{" ", ' '}, CharCase{"  ", '\0'}, CharCase{"\tz\n", 'z'}})
        EXPECT_EQ(FrameworkUtils::ConvertStrToType<char>(c.text), c.value) << "[" << c.text << "]";
    // Trimming removes only outer blanks, so more than one character is left in both of these
    // cases.
    EXPECT_THROW(FrameworkUtils::ConvertStrToType<char>("ab"), QXGame::Common::FormatException);
    EXPECT_THROW(FrameworkUtils::ConvertStrToType<char>(" a b "), QXGame::Common::FormatException);
    struct IntCase {
        std::string text;
        int64_t value;
    };
    // The prefixes &H, 0x and # are accepted in either letter case, with blanks around the text.
    // Hex digits give the bit pattern: FFFFFFFF fills all 32 bits and reads as -1 in two's
    // complement instead of overflowing.
    for (const IntCase& c : {IntCase{"&H1F", 31}, IntCase{"&h1f", 31}, IntCase{" &H7FFFFFFF ", INT32_MAX}, IntCase{"0X1f", 31}, IntCase{"#1F", 31},
                             IntCase{"&HFFFFFFFF", -1}})
        EXPECT_EQ(FrameworkUtils::ConvertStrToType<int32_t>(c.text), c.value) << c.text;
    EXPECT_EQ(FrameworkUtils::ConvertStrToType<uint8_t>("&HFF"), 255);
    // Hex 100 is 256 and needs nine bits, so it overflows the 8-bit type, while FF just fits.
    EXPECT_THROW(FrameworkUtils::ConvertStrToType<uint8_t>("&H100"), QXGame::Common::OverflowException);
    EXPECT_THROW(FrameworkUtils::ConvertStrToType<int32_t>("&HG"), QXGame::Common::FormatException);
    // A prefix with no digits after it is a format error, not zero.
    EXPECT_THROW(FrameworkUtils::ConvertStrToType<int32_t>("&H"), QXGame::Common::FormatException);
}

TEST(FrameworkUtilsPure, ConvertStrToTypeUsesTheInvariantConverters) {
    EXPECT_EQ(FrameworkUtils::ConvertStrToType<int>(" 42 "), 42);
    EXPECT_EQ(FrameworkUtils::ConvertStrToType<int>("0x1F"), 31);
    EXPECT_EQ(FrameworkUtils::ConvertStrToType<int64_t>("-9000000000"), -9000000000LL);
    EXPECT_FLOAT_EQ(FrameworkUtils::ConvertStrToType<float>("1.5e3"), 1500.0f);
    EXPECT_DOUBLE_EQ(FrameworkUtils::ConvertStrToType<double>("-0.25"), -0.25);
    EXPECT_TRUE(std::isinf(FrameworkUtils::ConvertStrToType<double>("Infinity")));
    EXPECT_TRUE(FrameworkUtils::ConvertStrToType<bool>("True"));
    EXPECT_FALSE(FrameworkUtils::ConvertStrToType<bool>("false"));
    EXPECT_EQ(FrameworkUtils::ConvertStrToType<std::string>("as is"), "as is");
    EXPECT_EQ(FrameworkUtils::ConvertStrToType<char>("z"), 'z');
    // A comma is refused both as a decimal mark and as a group separator, so results do not vary
    // with the user's locale.
    EXPECT_THROW(FrameworkUtils::ConvertStrToType<int>("1,5"), QXGame::Common::FormatException);
    EXPECT_THROW(FrameworkUtils::ConvertStrToType<float>("1,5"), QXGame::Common::FormatException);
    EXPECT_THROW(FrameworkUtils::ConvertStrToType<uint8_t>("256"), QXGame::Common::OverflowException);
    // The text is well formed but negative, so it is reported as an overflow and not as a format
    // error. The next check shows that "-0" is still fine for an unsigned type.
    EXPECT_THROW(FrameworkUtils::ConvertStrToType<uint64_t>("-18446744073709551616"), QXGame::Common::OverflowException);
    EXPECT_EQ(FrameworkUtils::ConvertStrToType<uint32_t>("-0"), 0u);
    EXPECT_EQ(FrameworkUtils::ConvertStrToType<int32_t>("-2147483648"), INT32_MIN);
    EXPECT_THROW(FrameworkUtils::ConvertStrToType<bool>("yes"), QXGame::Common::FormatException);
    // A local type that no converter knows, used to reach the error branch of the overload taking
    // a type_info.
    struct Opaque {};
    try {
        FrameworkUtils::ConvertStrToType("x", typeid(Opaque));
        ADD_FAILURE();
    } catch (const QXGame::Common::InvalidOperationException& e) {
        std::string what = e.what();
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test. The rest is searched, not compared whole, because the printed type name may carry
        // scope text around "Opaque".
        EXPECT_EQ(what.rfind("Cannot convert string to ", 0), 0u);
        EXPECT_NE(what.find("Opaque."), std::string::npos) << what;
    }
}

TEST(FrameworkUtilsPure, TimeStampsRoundToTheNearestSecondAndHalvesToEven) {
    struct Case {
        int64_t micros;
        int64_t seconds;
    };
    // Exact halves go to the even neighbour: 0.5 gives 0, while 1.5 and 2.5 both give 2. Negative
    // values mirror this, so -0.5 gives 0 and -1.5 gives -2. One microsecond more, 500'001,
    // already rounds up.
    const Case cases[] = {{0, 0},           {499'999, 0},         {500'000, 0},          {500'001, 1},   {1'500'000, 2},
                          {2'500'000, 2},   {2'499'999, 2},       {2'700'000, 3},        {-500'000, 0},  {-1'500'000, -2},
                          {-1'400'000, -1}, {1'767'139'200'600'000, 1'767'139'201}};
    for (const Case& c : cases) EXPECT_EQ(FrameworkUtils::RoundToWholeSeconds(c.micros), c.seconds) << c.micros;
}

TEST(FrameworkUtilsPure, TimeStampIsCurrentUnixSeconds) {
    auto before = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    int64_t stamp = FrameworkUtils::GetTimeStamp();
    auto after = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    EXPECT_GE(stamp, before);
    // The stamp is rounded while the clock readings here are truncated, so in the second half of a
    // second it can be one ahead: at 10.7 the stamp is 11 and after is 10.
    EXPECT_LE(stamp, after + 1);
}

TEST(FrameworkUtilsPure, MacAddressIsTwelveUpperCaseHexDigits) {
    std::string mac = FrameworkUtils::GetMacAddress();
    if (mac.empty()) GTEST_SKIP() << "no network interface";
    // Six address bytes at two digits each, with no separators between them.
    EXPECT_EQ(mac.size(), 12u);
    EXPECT_EQ(mac.find_first_not_of("0123456789ABCDEF"), std::string::npos) << mac;
}

// The integer stored under key in the store's file itself, or none: what a kill now would keep.
std::optional<int> IntOnDisk(const std::string& key) {
    // Uses its own read-only connection, so it sees what has reached the file and not values the
    // store still holds in memory. A failed open, a missing table and a missing key all end as an
    // empty result.
    sqlite3* db = nullptr;
    std::optional<int> value;
    if (sqlite3_open_v2(Engine::SettingsStore::FilePath().c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT value FROM settings WHERE key = ?1", -1, &st, nullptr) == SQLITE_OK) {
            // Bound parameters count from 1, while the result column read below counts from 0.
            sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
            if (sqlite3_step(st) == SQLITE_ROW) value = sqlite3_column_int(st, 0);
        }
        // Reached with a null statement when the prepare failed, which sqlite3_finalize accepts as
        // a no-op.
        sqlite3_finalize(st);
    }
    // Runs after a failed open too, since SQLite may still have allocated a handle that has to be
    // released.
    sqlite3_close(db);
    return value;
}

TEST_F(FrameworkUtilsTest, UserAgreementIsStoredAndSavedAtOnce) {
    EXPECT_FALSE(FrameworkUtils::CheckUserAgreement());
    FrameworkUtils::SetInt("AgreedUserAgreement", 0);
    EXPECT_FALSE(FrameworkUtils::CheckUserAgreement());
    EXPECT_EQ(IntOnDisk("AgreedUserAgreement"), std::nullopt);  // plain writes wait for a save
    FrameworkUtils::AgreeUserAgreement();
    EXPECT_TRUE(FrameworkUtils::CheckUserAgreement());
    // No explicit save is made here, so agreeing has to write the file by itself.
    EXPECT_EQ(IntOnDisk("AgreedUserAgreement"), 1);
}

TEST_F(FrameworkUtilsTest, TheAgreementCountsWhenTheStoredNumberIsAboveZero) {
    struct Case {
        std::optional<int> stored;
        bool agreed;
    };
    for (Case c : {Case{std::nullopt, false}, Case{0, false}, Case{-1, false}, Case{1, true}, Case{7, true}}) {
        // Removes what the previous row stored; otherwise the absent case would depend on the
        // order of the table.
        Engine::SettingsStore::DeleteKey("AgreedUserAgreement");
        if (c.stored) FrameworkUtils::SetInt("AgreedUserAgreement", *c.stored);
        EXPECT_EQ(FrameworkUtils::CheckUserAgreement(), c.agreed) << (c.stored ? std::to_string(*c.stored) : "absent");
    }
}

TEST_F(FrameworkUtilsTest, SettingsWrappers) {
    EXPECT_FALSE(FrameworkUtils::HasKey("k"));
    // The fallback 9 differs from the 3 stored later, so the second read shows that a stored value
    // wins over the default.
    EXPECT_EQ(FrameworkUtils::GetInt("k", 9), 9);
    EXPECT_EQ(FrameworkUtils::GetString("s"), "");
    FrameworkUtils::SetInt("k", 3);
    FrameworkUtils::SetString("s", "text");
    EXPECT_TRUE(FrameworkUtils::HasKey("k"));
    EXPECT_TRUE(FrameworkUtils::HasString("s"));
    EXPECT_EQ(FrameworkUtils::GetInt("k", 9), 3);
    EXPECT_EQ(FrameworkUtils::GetString("s"), "text");
}

TEST_F(FrameworkUtilsTest, EnforcedAdaptationOnlyForListedModels) {
    // A live reference to the device facts, so each assignment below changes what the helper sees
    // on its next call.
    auto& facts = Engine::Device::MutableFacts();
    for (auto [model, expected] : std::vector<std::pair<std::string, bool>>{
             {"iPhone12,1", true}, {"iPhone13,4", true}, {"iphone12,1", false}, {"iPhone14,2", false}, {"", false}}) {
        facts.deviceModel = model;
        EXPECT_EQ(FrameworkUtils::IsEnforceAdaptDevice(), expected) << model;
    }
}

TEST_F(FrameworkUtilsTest, OpenUrlHandsTheAddressToThePlatformUnchanged) {
    std::string opened;
    // Replaces the platform's opener, so nothing is launched and the text can be captured.
    Engine::Application::InternalState().urlOpener = [&](const std::string& url) { opened = url; };
    FrameworkUtils::OpenUrl("https://example.com/a?b=1;rm -rf /");
    EXPECT_EQ(opened, "https://example.com/a?b=1;rm -rf /");
}

TEST_F(FrameworkUtilsTest, CreateUIByResNamePlacesANamedCopyUnderTheUIRoot) {
    // No UI root exists in the scene yet, and creating a panel without one is an error, not a null
    // result.
    EXPECT_THROW(FrameworkUtils::CreateUIByResName("TestPanel"), QXGame::Common::InvalidOperationException);
    auto root = Engine::Instantiate(Engine::BuiltinResources::Load<Engine::GameObject>("UIRootController"));
    ASSERT_TRUE(root);
    Engine::RectTransform* uiRoot = QXGame::UIRootController::Instance()->UIRoot();
    ASSERT_NE(uiRoot, nullptr);
    // The template's own name differs from its resource name, so the name check below shows that
    // the copy is renamed after the resource.
    Engine::BuiltinResources::RegisterDocument(
        "TestPanel", {{"name", "PanelTemplateName"},
                      {"components", {{{"type", "RectTransform"}, {"fields", {{"m_AnchoredPosition", {12, 34}}}}}}}});
    auto panel = FrameworkUtils::CreateUIByResName("TestPanel");
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->GetName(), "TestPanel");
    EXPECT_EQ(panel->GetTransform().GetParent(), uiRoot);
    auto* rect = dynamic_cast<Engine::RectTransform*>(&panel->GetTransform());
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->GetAnchoredPosition(), Engine::Vector2(12, 34));  // local placement kept
    EXPECT_TRUE(panel->ActiveInHierarchy());

    // An unknown resource gives null and a log entry naming it, unlike the missing root, which
    // throws.
    EXPECT_EQ(FrameworkUtils::CreateUIByResName("NoSuchPanel"), nullptr);
    EXPECT_TRUE(log->Contains("NoSuchPanel"));
}

}  // namespace
