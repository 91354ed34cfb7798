// The white list, the server list and the special repair list against a real server.
#include "engine/platform/SettingsStore.h"
#include "framework/patch/ServerList.h"
#include "framework/patch/RepairList.h"
#include "framework/patch/WhiteList.h"
#include "PatchFixture.h"

#include <gtest/gtest.h>

using namespace QXGame::Patch;

namespace {

class RemoteListsTest : public QXTest::PatchFixture {};

TEST_F(RemoteListsTest, WhiteListIsFetchedWithoutSuffixAndComparedExactly) {
    // A body is taken whole or not at all: in ["dev-A", 3] the number spoils the list and dev-A is
    // not listed either. An empty array and null both count as loaded, with nobody on the list.
    // Lookups respect case, so dev-a does not match dev-A.
    struct Case {
        const char* body;
        bool loaded;
        std::vector<std::pair<std::string, bool>> lookups;
    } cases[] = {
        {"[\"dev-A\",\"dev-b\"]", true, {{"dev-A", true}, {"dev-a", false}, {"dev-b", true}, {"", false}}},
        {"[]", true, {{"dev-A", false}}},
        {"null", true, {{"dev-A", false}}},
        {"{\"dev-A\":1}", false, {{"dev-A", false}}},
        {"[\"dev-A\", 3]", false, {{"dev-A", false}}},
        {"[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]", false, {}},
        {"not json", false, {}},
    };
    for (auto& c : cases) {
        Serve("pl/WhiteList.json", c.body);
        // A new list for each body, so that no entry from the body before can answer a lookup.
        WhiteList list;
        // The download runs to its end even when the body cannot be used; PlistLoaded tells
        // whether it was parsed.
        ASSERT_TRUE(Run(list.Download()));
        EXPECT_EQ(list.PlistLoaded(), c.loaded) << c.body;
        for (auto& [id, listed] : c.lookups) EXPECT_EQ(list.IsInWhiteList(id), listed) << c.body << " " << id;
    }
    // The whole target is compared, which rules out a query string. The server list and the repair
    // list, in contrast, are requested with ?nocache=.
    EXPECT_EQ(server->LastTarget(Path("pl/WhiteList.json")), Path("pl/WhiteList.json"));
    EXPECT_TRUE(log->ContainsExact("下载白名单列表，URL：" + server->Url() + "/Ravenhold/pl/WhiteList.json"));
}

TEST_F(RemoteListsTest, WhiteListTransferErrorIsLogged) {
    WhiteList list;
    // This test serves no list, so the request fails, yet Download still finishes and reports the
    // error only through the log.
    ASSERT_TRUE(Run(list.Download()));
    EXPECT_FALSE(list.PlistLoaded());
    EXPECT_TRUE(log->Contains("  URL:" + server->Url() + "/Ravenhold/pl/WhiteList.json"));
    EXPECT_TRUE(log->Contains("资源下载失败，"));
}

// Maintenance is on and there are two servers, the second with an empty notice_url. The failure
// test below relies on the flag being true and the count being 2.
const char* kServers =
    "<data><maintain><flag>true</flag><msg>back at 10:00</msg></maintain><server_list>"
    "<server name=\"s1\"><host>h1</host><port>8001</port><status>1</status><notice_url>n1</notice_url></server>"
    "<server name=\"s2\"><host>h2</host><port>8002</port><status>0</status><notice_url></notice_url></server>"
    "</server_list></data>";

TEST_F(RemoteListsTest, ServerListReadsMaintenanceAndServers) {
    site.Write("servers.xml", kServers);
    ServerList list(server->Url("/servers.xml"));
    // An int and not a bool: -1 means the callback was never called, 0 that it got false and 1
    // that it got true.
    int result = -1;
    ASSERT_TRUE(Run(list.Download([&](bool ok) { result = ok; })));
    EXPECT_EQ(result, 1);
    // rfind with position 0 is a prefix test, because the value after nocache= is not fixed.
    EXPECT_EQ(server->LastTarget("/servers.xml").rfind("/servers.xml?nocache=", 0), 0u);
    EXPECT_TRUE(list.Flag());
    EXPECT_EQ(list.Msg(), "back at 10:00");
    ASSERT_EQ(list.ServerInfos().size(), 2u);
    const auto* s1 = list.GetServerInfo("s1");
    ASSERT_NE(s1, nullptr);
    EXPECT_EQ(s1->host, "h1");
    EXPECT_EQ(s1->port, "8001");
    EXPECT_EQ(s1->name, "s1");
    EXPECT_EQ(s1->status, "1");
    EXPECT_EQ(s1->noticeUrl, "n1");
    EXPECT_EQ(list.GetServerInfo("s3"), nullptr);
}

// The flag text is compared without trimming or folding case, so "True", "1" and " true" all mean
// no maintenance.
TEST_F(RemoteListsTest, ServerListMaintenanceFlagIsExactlyTrue) {
    for (auto [flag, on] : std::vector<std::pair<std::string, bool>>{{"true", true}, {"True", false}, {"1", false}, {" true", false}}) {
        // The address is never requested, since ParseServerList is called directly.
        ServerList list("unused");
        // The document has no server_list and an empty msg, and it still parses.
        ASSERT_TRUE(list.ParseServerList("<data><maintain><flag>" + flag + "</flag><msg/></maintain></data>"));
        EXPECT_EQ(list.Flag(), on) << flag;
    }
}

TEST_F(RemoteListsTest, ServerListFailuresKeepThePreviousValues) {
    ServerList list("unused");
    ASSERT_TRUE(list.ParseServerList(kServers));
    // In turn: XML that is cut off, no maintain element, a server without port, status and
    // notice_url, and two servers with the same name. The last two carry the flag false, so a
    // parser that stored the flag before it had read the servers would fail the Flag check below.
    for (std::string bad : {std::string("<data><maintain>"), std::string("<data></data>"),
                            std::string("<data><maintain><flag>false</flag><msg/></maintain><server_list><server name=\"a\"><host/></server></server_list></data>"),
                            std::string("<data><maintain><flag>false</flag><msg/></maintain><server_list>"
                                        "<server name=\"a\"><host/><port/><status/><notice_url/></server>"
                                        "<server name=\"a\"><host/><port/><status/><notice_url/></server></server_list></data>")}) {
        EXPECT_FALSE(list.ParseServerList(bad)) << bad;
        EXPECT_TRUE(list.Flag());
        EXPECT_EQ(list.ServerInfos().size(), 2u);
    }
    int result = -1;
    // Nothing is served under this name, so the callback must still come, with false.
    ServerList missing(server->Url("/none.xml"));
    ASSERT_TRUE(Run(missing.Download([&](bool ok) { result = ok; })));
    EXPECT_EQ(result, 0);
}

// An entry is due when its version is above the stored one. With 3 stored and versions 5, 2 and 4
// listed, 5 and 4 are due. Both name e.bundle, which is held once, so two names remain, and
// finishing stores 5.
TEST_F(RemoteListsTest, SpecialRepairAppliesEntriesAboveTheStoredVersion) {
    // storedAfter can rise although nothing is due: an entry with an empty or absent resList adds
    // no names but its version still counts, as with version 6 in the third case.
    struct Case {
        const char* name;
        int stored;
        std::string list;
        std::vector<std::string> due;
        int storedAfter;
    } cases[] = {
        {"3 over 2,4,5", 3,
         R"([{"version":5,"resList":["e.bundle"]},{"version":2,"resList":["b.bundle"]},{"version":4,"resList":["d.bundle","e.bundle"]}])",
         {"d.bundle", "e.bundle"}, 5},
        {"nothing newer", 5, R"([{"version":2,"resList":["b.bundle"]},{"version":5,"resList":["e.bundle"]}])", {}, 5},
        {"empty resList counts", 0, R"([{"version":1,"resList":["a.bundle"]},{"version":6,"resList":[]}])", {"a.bundle"}, 6},
        {"absent resList", 0, R"([{"version":2}])", {}, 2},
    };
    for (auto& c : cases) {
        // The stored version is set before the list is fetched, because it decides which entries
        // are due.
        Engine::SettingsStore::SetInt("LocalSpecialRepairVersion", c.stored);
        Serve("pl/SpecialRepair.json", c.list);
        SpecialRepair repair;
        ASSERT_TRUE(Run(repair.Download()));
        EXPECT_EQ(server->LastTarget(Path("pl/SpecialRepair.json")).rfind(Path("pl/SpecialRepair.json") + "?nocache=", 0), 0u);
        EXPECT_EQ(repair.HasSpecialRepair(), !c.due.empty()) << c.name;
        for (auto& n : c.due) EXPECT_TRUE(repair.NeedRepair(n)) << c.name << " " << n;
        // Together with the lookups above, the count shows that no further names were taken over.
        EXPECT_EQ(repair.repairDic.size(), c.due.size()) << c.name;
        // b.bundle appears only under version 2, in cases where 3 or 5 is already stored.
        EXPECT_FALSE(repair.NeedRepair("b.bundle")) << c.name;
        // Finishing moves the stored version up to the highest one in the list, so the same
        // entries are not due again.
        repair.RepairFinish();
        EXPECT_EQ(Engine::SettingsStore::GetInt("LocalSpecialRepairVersion"), c.storedAfter) << c.name;
    }
    EXPECT_TRUE(log->ContainsExact("下载SpecialRepair文件，URL：" + server->Url() + "/Ravenhold/pl/SpecialRepair.json"));
}

TEST_F(RemoteListsTest, SpecialRepairFailuresMeanNoRepair) {
    SpecialRepair repair;
    ASSERT_TRUE(Run(repair.Download()));
    EXPECT_TRUE(log->Contains("SpecialRepair文件下载失败，"));
    EXPECT_FALSE(repair.HasSpecialRepair());

    // Parsed directly to give the object a valid list that the bad bodies could damage.
    repair.ParseJsonData(R"([{"version":2,"resList":["a.bundle"]}])");
    ASSERT_TRUE(repair.cfgList);
    // In turn: broken JSON, an object in place of the array, a version given as text, and a
    // resList holding a number.
    for (std::string bad : {"{", "{\"version\":1}", "[{\"version\":\"x\"}]", "[{\"version\":1,\"resList\":[1]}]"}) {
        // Cleared on each pass, so the message found below belongs to this body.
        log->Clear();
        repair.ParseJsonData(bad);
        EXPECT_TRUE(log->Contains("SpecialRepair文件解析失败，")) << bad;
        ASSERT_EQ(repair.cfgList->size(), 1u) << bad;  // the previous list stays
    }
    SpecialRepair fresh;
    // Finishing before any list was parsed must do no harm.
    fresh.RepairFinish();
    Engine::SettingsStore::SetInt("LocalSpecialRepairVersion", 9);
    fresh.ParseJsonData("[]");
    // An empty list has no highest version, so the stored 9 must survive and not fall back to 0.
    fresh.RepairFinish();
    EXPECT_EQ(Engine::SettingsStore::GetInt("LocalSpecialRepairVersion"), 9);
}

}  // namespace
