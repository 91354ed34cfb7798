/*
 * Checks how a text key becomes the text shown on screen, and the table those texts come from. The
 * first lookup decides the language, from the stored "Language" value if there is one and
 * otherwise from the system language, and keeps the decision in the static CurrentLanguage. Later
 * lookups reuse it, so each test has to put that field back to undecided before it begins. The
 * table tests need no player: they read the raw entries, in which line breaks are still markers.
 */
#include "engine/platform/Application.h"
#include "engine/platform/SettingsStore.h"
#include "framework/launcher/CfgLanguageText.h"
#include "framework/launcher/LocalizationUtil.h"
#include "support/PlayerFixture.h"

namespace {

using Engine::SystemLanguage;

class LocalizationUtilTest : public QXTest::PlayerFixture {
protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        // -1 means undecided. The field is static and outlives the player, so without this reset a
        // language decided by an earlier test would still apply; TearDown does the same for
        // whatever runs next.
        LocalizationUtil::CurrentLanguage = -1;
    }
    void TearDown() override {
        LocalizationUtil::CurrentLanguage = -1;
        PlayerFixture::TearDown();
    }
};

struct LanguageCase {
    const char* what;
    int stored;  // 0: nothing stored
    SystemLanguage system;
    std::string key;
    std::string expected;
    // The value CurrentLanguage must hold after the lookup: 1 picks the English text, 2 the
    // simplified Chinese one, 3 the traditional one.
    int decided;
};

TEST_F(LocalizationUtilTest, LanguageComesFromStoredKeyThenSystemLanguage) {
    // A number without a text column, such as 7 or -3, makes the lookup return the key itself. A
    // string that is no key comes back as given, except that each marker turns into a line break:
    // the last row has three markers, two of them adjacent, and so three breaks.
    const std::vector<LanguageCase> cases{
        {"English device", 0, SystemLanguage::English, "CS_OK", "OK", 1},
        {"German device falls back to simplified Chinese", 0, SystemLanguage::German, "CS_OK", "确定", 2},
        {"Chinese device", 0, SystemLanguage::Chinese, "CS_Tips", "提示", 2},
        {"simplified Chinese device", 0, SystemLanguage::ChineseSimplified, "CS_Cancel", "取消", 2},
        {"traditional Chinese device: empty texts", 0, SystemLanguage::ChineseTraditional, "CS_OK", "", 3},
        {"stored English beats a Chinese device", 1, SystemLanguage::Chinese, "CS_Downloaded", "downloaded", 1},
        {"stored 7: the key itself", 7, SystemLanguage::English, "CS_NoNet", "CS_NoNet", 7},
        {"stored -3: the key itself", -3, SystemLanguage::English, "CS_OK", "CS_OK", -3},
        {"line break in English", 0, SystemLanguage::English, "CS_RepairRes", "Repair\nResource", 1},
        {"line break in Chinese", 0, SystemLanguage::Chinese, "CS_RepairDataEnsure", "确定要进行资源修复吗?\n（游戏将会重启）", 2},
        {"not a key: unchanged", 0, SystemLanguage::English, "确定", "确定", 1},
        {"not a key with markers", 0, SystemLanguage::English, "a*【N】*b*【N】**【N】*", "a\nb\n\n", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Both resets are needed in each round: the field still holds the previous row's decision,
        // and the store still holds the value written at the end of that row.
        LocalizationUtil::CurrentLanguage = -1;
        Engine::SettingsStore::DeleteAll();
        if (c.stored) Engine::SettingsStore::SetInt("Language", c.stored);
        Engine::Application::InternalState().language = c.system;
        // The lookup has to come before the check of CurrentLanguage, since it is what makes the
        // decision.
        EXPECT_EQ(LocalizationUtil::GetLocalText(c.key), c.expected);
        EXPECT_EQ(LocalizationUtil::CurrentLanguage, c.decided);
        // decided once: a later change of the store does not switch the language
        // (a negative stored value leaves the language undecided, so it is read again)
        if (c.decided < 0) continue;
        // Stores a valid language that differs from the decided one: 2 when English was decided, 1
        // otherwise. If the store were read again, the checks below would see the field move.
        Engine::SettingsStore::SetInt("Language", c.decided == 1 ? 2 : 1);
        EXPECT_EQ(LocalizationUtil::CurrentLanguage, c.decided);
        LocalizationUtil::GetLocalText("CS_OK");
        EXPECT_EQ(LocalizationUtil::CurrentLanguage, c.decided);
    }
}

TEST_F(LocalizationUtilTest, SetLanguageBeforeFirstLookupSkipsStoreAndSystem) {
    Engine::SettingsStore::SetInt("Language", 3);
    Engine::Application::InternalState().language = SystemLanguage::ChineseTraditional;
    // Store and system both point to traditional Chinese, whose texts are empty. Getting "Tips"
    // therefore shows that the explicit choice was used and neither source was asked.
    LocalizationUtil::SetLanguage(1);
    EXPECT_EQ(LocalizationUtil::GetLocalText("CS_Tips"), "Tips");
    EXPECT_EQ(Engine::SettingsStore::GetInt("Language"), 3);  // stores nothing
}

TEST(CfgLanguageTextTest, EveryTextAsTheScreensShowIt) {
    struct Row {
        const char* key;
        const char* chinese;
        const char* english;
    };
    const Row rows[] = {
        {"CS_NoNet", "当前无网络连接，请将设备接入到互联网", "There is no network connection at present. Please connect the device to the Internet"},
        {"CS_DownloadingRes", "正在下载游戏资源", "Downloading game resources"},
        {"CS_Downloaded", "已下载", "downloaded"},
        {"CS_OK", "确定", "OK"},
        {"CS_Cancel", "取消", "Cancel"},
        {"CS_Tips", "提示", "Tips"},
        {"CS_ResDownloadException", "资源下载异常", "Resource download abnormal"},
        {"CS_ResDownloadFailed", "资源下载失败，请检查网络是否可用", "Resource download failed, please check if the network is available"},
        {"CS_GettingResVer", "正在获取资源版本信息...", "Getting resource version information..."},
        {"CS_RepairDataEnsure", "确定要进行资源修复吗?*【N】*（游戏将会重启）", "Are you sure you want to perform repair data?*【N】*(The game will restart)"},
        {"CS_AppVerTooLow", "需要更新到最新版本才能继续游戏，是否下载最新版本？",
         "The program version is too low to continue the game, click to update to the latest version"},
        {"CS_RepairRes", "修复资源", "Repair*【N】*Resource"},
    };
    // Equal sizes together with the presence of each row's key, checked below, also rule out
    // surplus entries in the table.
    ASSERT_EQ(CfgLanguageText::TextDict().size(), std::size(rows));
    for (const Row& r : rows) {
        SCOPED_TRACE(r.key);
        // Asserted before the `at` call, which throws for a missing key and would hide which text
        // is absent.
        ASSERT_EQ(CfgLanguageText::TextDict().count(r.key), 1u);
        const LanguageText& text = CfgLanguageText::TextDict().at(r.key);
        // The raw text is compared, markers included: "Repair*【N】*Resource" stands here, while
        // GetLocalText returns it with a real line break.
        EXPECT_EQ(text.ChineseSimplified, r.chinese);
        EXPECT_EQ(text.English, r.english);
        EXPECT_EQ(text.ChineseTraditional, "");
    }
}

TEST(CfgLanguageTextTest, TableHoldsTwelveKeysInOrderWithEmptyTraditionalTexts) {
    const std::vector<std::string> expected{"CS_NoNet",         "CS_DownloadingRes",       "CS_Downloaded", "CS_OK",
                                            "CS_Cancel",        "CS_Tips",                 "CS_ResDownloadException",
                                            "CS_ResDownloadFailed", "CS_GettingResVer",   "CS_RepairDataEnsure",
                                            "CS_AppVerTooLow",  "CS_RepairRes"};
    // Only this comparison covers the order of the keys; the checks on the dictionary look at its
    // size and contents.
    EXPECT_EQ(CfgLanguageText::Keys(), expected);
    ASSERT_EQ(CfgLanguageText::TextDict().size(), expected.size());
    for (auto& [key, text] : CfgLanguageText::TextDict()) {
        // An entry repeats the key it is filed under, and the two copies must agree.
        EXPECT_EQ(text.Key, key);
        EXPECT_EQ(text.ChineseTraditional, "");
        EXPECT_FALSE(text.ChineseSimplified.empty());
        EXPECT_FALSE(text.English.empty());
    }
    EXPECT_EQ(CfgLanguageText::TextDict().at("CS_AppVerTooLow").English,
              "The program version is too low to continue the game, click to update to the latest version");
    EXPECT_EQ(CfgLanguageText::TextDict().at("CS_ResDownloadFailed").ChineseSimplified, "资源下载失败，请检查网络是否可用");
}

}  // namespace
