/*
 * Checks how the channel patch list is fetched, parsed and exposed through getters. Two tests run
 * Download as a routine against the local server; the parsing tests hand their text straight to
 * ParseRemotePatchList, with no transfer. Replace and Channel build the documents, so a test
 * spells out little more than what differs from a valid entry. A refused document leaves no patch
 * URLs, and a failed transfer leaves PlistLoaded false.
 */
#include "framework/patch/PatchList.h"

#include "framework/config/ApplicationVersion.h"
#include "PatchFixture.h"

#include <gtest/gtest.h>

using QXGame::Patch::PatchList;

namespace {

// Changes the first match only, and from must occur in s: otherwise find gives npos and replace
// throws std::out_of_range.
std::string Replace(std::string s, const std::string& from, const std::string& to) {
    s.replace(s.find(from), from.size(), to);
    return s;
}

// With the default patch, each version field has a different value, so a getter that reads the
// wrong element is caught. The extra text lands inside the channel, after the other elements.
std::string Channel(const std::string& name, const std::string& patch = "7", const std::string& extra = "") {
    return "<channel channel_name=\"" + name + "\"><patch_version>" + patch +
           "</patch_version><force_repair_patch_version>3</force_repair_patch_version>"
           "<white_list_patch_version>8</white_list_patch_version><check_patch_version>9</check_patch_version>"
           "<app_version>1.2.0</app_version><patch_url_list><url>http://a</url><url>http://b</url></patch_url_list>"
           "<download_url>http://store/" + name + "</download_url><check_app_version>1.3.0</check_app_version>"
           "<check_patch_url_list><url>http://review</url></check_patch_url_list>" + extra + "</channel>";
}

class PatchListTest : public QXTest::PatchFixture {
protected:
    void SetUp() override {
        PatchFixture::SetUp();
        QXGame::ApplicationVersion::Instance().m_ChannelID = "Official";
    }
};

TEST_F(PatchListTest, DownloadsWithTheSuffixAndReadsTheFirstMatchingChannel) {
    // The neighbours are decoys: "official" differs in case and carries patch 1, the nameless
    // channel carries 2, and a second "Official" carries 99. Reading 7 therefore proves an exact
    // match that stops at the first hit.
    Serve("pl/patch.plist", "<?xml version=\"1.0\" encoding=\"utf-8\"?><data><other/>" + Channel("official", "1") + "<channel><patch_version>2</patch_version></channel>" +
                                Channel("Official", "7", "<switch name=\"whiteList_Hotfix_Version\">12</switch><switch name=\"x\"> a<b>c</b> </switch>") +
                                Channel("Official", "99") + "</data>");
    PatchList list;
    EXPECT_EQ(list.plistUrl, server->Url() + "/Ravenhold/pl/patch.plist");
    ASSERT_TRUE(Run(list.Download()));
    ASSERT_TRUE(list.PlistLoaded());
    EXPECT_TRUE(log->ContainsExact("下载plist文件，URL：" + list.plistUrl));
    // rfind with position 0 is a starts-with test, so the value after nocache= stays open. The
    // suffix goes on the request alone; plistUrl and the log line are without it.
    EXPECT_EQ(server->LastTarget(Path("pl/patch.plist")).rfind("/Ravenhold/pl/patch.plist?nocache=", 0), 0u);
    EXPECT_EQ(list.ChannelName(), "Official");
    EXPECT_EQ(list.PatchVersion(), "7");
    EXPECT_EQ(list.ForceRepairPathVersion(), "3");
    EXPECT_EQ(list.WhiteListPathVersion(), "8");
    EXPECT_EQ(list.CheckPatchVersion(), "9");
    EXPECT_EQ(list.MinVersion(), "1.2.0");
    EXPECT_EQ(list.CheckAppVersion(), "1.3.0");
    EXPECT_EQ(list.DownloadUrl(), "http://store/Official");
    EXPECT_EQ(*list.PatchUrls(), (std::vector<std::string>{"http://a", "http://b"}));
    EXPECT_EQ(*list.CheckPatchUrls(), (std::vector<std::string>{"http://review"}));
    EXPECT_EQ(list.GetSwitch("whiteList_Hotfix_Version"), "12");
    EXPECT_EQ(list.GetSwitch("x"), " ac");  // all text, untrimmed; white-space-only runs between elements drop
    EXPECT_EQ(list.GetSwitch("whiteList_Hotfix_Url"), std::nullopt);
}

TEST_F(PatchListTest, NothingIsReadBeforeADownload) {
    PatchList list;
    EXPECT_FALSE(list.PlistLoaded());
    for (auto s : {list.ChannelName(), list.MinVersion(), list.CheckAppVersion(), list.PatchVersion(), list.ForceRepairPathVersion(),
                   list.WhiteListPathVersion(), list.CheckPatchVersion(), list.DownloadUrl()})
        EXPECT_EQ(s, "");
    EXPECT_EQ(list.PatchUrls(), std::nullopt);
    EXPECT_EQ(list.CheckPatchUrls(), std::nullopt);
    EXPECT_EQ(list.GetSwitch("a"), std::nullopt);
}

TEST_F(PatchListTest, UnusableDocumentsAreLoggedAndRefused) {
    struct Case {
        const char* name;
        std::string document;
        std::string logLine;
    } cases[] = {
        {"malformed", "<data><channel channel_name=\"Official\">", "plist文件解析失败，格式异常！"},
        {"other case", "<data>" + Channel("OFFICIAL") + "</data>", "plist文件解析失败，没有找到我的渠道信息！"},
        {"no channel", "<data></data>", "plist文件解析失败，没有找到我的渠道信息！"},
        {"root not data", "<root>" + Channel("Official") + "</root>", "plist文件解析失败，没有找到我的渠道信息！"},
        {"missing element", "<data><channel channel_name=\"Official\"><patch_version>1</patch_version></channel></data>",
         "plist文件解析失败，渠道信息缺少元素：force_repair_patch_version"},
        {"repair threshold not a number", "<data>" + Replace(Channel("Official"), "<force_repair_patch_version>3<", "<force_repair_patch_version>3a<") + "</data>",
         "plist文件解析失败，版本号不是数字：force_repair_patch_version = 3a"},
        {"repeated switch", "<data>" + Channel("Official", "7", "<switch name=\"s\">1</switch><switch name=\"s\">2</switch>") + "</data>",
         "plist文件解析失败，开关重复：s"},
    };
    for (auto& c : cases) {
        // Three cases expect the same "channel not found" line, so without clearing, an earlier
        // case could satisfy a later one.
        log->Clear();
        PatchList list;
        EXPECT_FALSE(list.ParseRemotePatchList(c.document)) << c.name;
        EXPECT_TRUE(log->ContainsExact(c.logLine)) << c.name;
        // Refusal is all or nothing for the caller: even the repeated-switch document, whose URL
        // list is well formed, exposes no URLs.
        EXPECT_EQ(list.PatchUrls(), std::nullopt) << c.name;
    }
}

// Patch versions are compared as text, and only the one a device installs must be a
// number (the update check refuses that one): the list itself takes any text.
TEST_F(PatchListTest, PatchVersionsAreKeptAsText) {
    // The inner call empties the white list version and the outer one turns 9 into n/a. The repair
    // threshold stays 3, since that field must be a number, as the 3a case above shows.
    std::string doc = Replace(Replace(Channel("Official", " 7a"), "<white_list_patch_version>8<", "<white_list_patch_version><"),
                              "<check_patch_version>9<", "<check_patch_version>n/a<");
    PatchList list;
    ASSERT_TRUE(list.ParseRemotePatchList("<data>" + doc + "</data>"));
    EXPECT_EQ(list.PatchVersion(), " 7a");
    EXPECT_EQ(list.WhiteListPathVersion(), "");
    EXPECT_EQ(list.CheckPatchVersion(), "n/a");
}

TEST_F(PatchListTest, EmptyUrlListAndNoSwitches) {
    std::string doc = Channel("Official");
    doc.replace(doc.find("<url>http://a</url><url>http://b</url>"), std::string("<url>http://a</url><url>http://b</url>").size(), "");
    PatchList list;
    ASSERT_TRUE(list.ParseRemotePatchList("<data>" + doc + "</data>"));
    // An empty list element gives a present but empty vector, unlike the nullopt seen before any
    // list is read.
    EXPECT_EQ(list.PatchUrls()->size(), 0u);
    EXPECT_EQ(list.GetSwitch("whiteList_Hotfix_Version"), std::nullopt);
}

TEST_F(PatchListTest, TransferErrorLeavesTheListUnloaded) {
    server->FailPath(Path("pl/patch.plist"), 404);
    PatchList list;
    // Run reports only that the routine ended in time, which it does on a 404 as well; the failure
    // shows in PlistLoaded.
    ASSERT_TRUE(Run(list.Download()));
    EXPECT_FALSE(list.PlistLoaded());
    bool found = false;
    // The line is matched in pieces, by its opening, the status code and the URL after two spaces,
    // so the rest of the error wording is left free.
    for (auto& line : log->Texts())
        found |= line.rfind("资源下载失败，", 0) == 0 && line.find("404") != std::string::npos && line.find("  URL:" + list.plistUrl) != std::string::npos;
    EXPECT_TRUE(found);
}

}  // namespace
