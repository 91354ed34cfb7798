// The demo's flow end to end: a package with content version 1, a server on 127.0.0.1
// with version 2, two starts of the headless player.
#include "engine/render/GLContext.h"
#include "support/PlayerFixture.h"
#include "support/TestHttpServer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>

namespace {

std::string Read(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

size_t Count(const std::string& text, const std::string& fragment) {
    size_t n = 0;
    for (size_t p = text.find(fragment); p != std::string::npos; p = text.find(fragment, p + 1)) ++n;
    return n;
}

// The demo runs once; each test reads what it left in its work folder.
class DemoFlow : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_Scratch = new QXTest::TempDir;
        // Small pictures of both starts, as scripts/demo.sh asks for them.
        setenv("QX_DEMO_SCREENSHOTS", Screens().c_str(), 1);
        setenv("QX_DEMO_SCREENSHOT_SIZE", "180x400", 1);
        // The demo empties its work folder first, so its log lies beside it.
        const std::string command = std::string(QX_SOURCE_DIR) + "/samples/demo.sh " + QX_BUILD_DIR + " " + Work().string() + " > " +
                                    (s_Scratch->Path() / "demo.log").string() + " 2>&1";
        s_DemoExit = std::system(command.c_str());
    }
    static void TearDownTestSuite() {
        delete s_Scratch;
        s_Scratch = nullptr;
    }
    void SetUp() override { ASSERT_EQ(s_DemoExit, 0) << DemoLog(); }

    static std::filesystem::path Work() { return s_Scratch->Path() / "work"; }
    static std::filesystem::path Screens() { return s_Scratch->Path() / "screens"; }
    static std::string DemoLog() { return Read(s_Scratch->Path() / "demo.log"); }

    static QXTest::TempDir* s_Scratch;
    static int s_DemoExit;
};
QXTest::TempDir* DemoFlow::s_Scratch = nullptr;
int DemoFlow::s_DemoExit = -1;

TEST_F(DemoFlow, FirstStartUpdatesToPatchTwoAndTheSecondIsUpToDate) {
    const auto work = Work();
    const auto screens = Screens();
    const std::string demoLog = DemoLog();

    // The patch folder holds version 2 (a length-prefixed string) and the downloaded bundles.
    const auto patch = work / "data" / "DynamicContent";
    EXPECT_EQ(Read(patch / "PatchVersion"), std::string("\x01") + "2");
    EXPECT_TRUE(std::filesystem::exists(patch / "MasterManifest"));
    EXPECT_TRUE(std::filesystem::exists(patch / "AssetBundleMD5"));
    EXPECT_FALSE(std::filesystem::is_empty(patch / "AssetBundles"));

    const std::string first = Read(work / "first.out");
    EXPECT_NE(first.find("qxplayer: answering ok"), std::string::npos) << first;  // the agreement
    EXPECT_NE(first.find("Version: 1.0.0 | 1 | Official | release"), std::string::npos) << first;
    EXPECT_NE(first.find("正在下载游戏资源"), std::string::npos) << first;
    EXPECT_NE(first.find("] "), std::string::npos) << first;  // the progress bar
    EXPECT_NE(first.find("Version: 1.0.0 | 2 | Official | release"), std::string::npos) << first;
    EXPECT_NE(first.find("[game] code v2 running"), std::string::npos) << first;
    EXPECT_NE(first.find("[game] scripts v2"), std::string::npos) << first;
    EXPECT_EQ(first.find("[game] code v1"), std::string::npos) << first;
    // The sample screen opens with its tween group and the log shows it frame by frame.
    EXPECT_NE(first.find("[game] opened the screen UITweenDemo"), std::string::npos) << first;
    EXPECT_NE(first.find("open/Timer.uTweenTimer=12.500 \"12:<size=24>50</size>\""), std::string::npos) << first;
    EXPECT_NE(first.find("[tween] UITweenDemo(Clone) finished after"), std::string::npos) << first;
    EXPECT_NE(first.find("qxplayer: the game started and asked to quit"), std::string::npos) << first;
    // Only the bundles whose content differs between v1 and v2 are fetched: the builds
    // are reproducible, so the rest keep their MD5 and stay in the package.
    const size_t fetched = Count(Read(work / "first.requests"), "/AssetBundles/");
    const std::string diff = Read(work / "diff.txt");
    const std::string marker = "a device on the old build downloads ";
    ASSERT_NE(diff.find(marker), std::string::npos) << diff;
    const int differing = std::atoi(diff.c_str() + diff.find(marker) + marker.size());
    const std::string of = "(of ";
    ASSERT_NE(diff.find(of), std::string::npos) << diff;
    const int bundles = std::atoi(diff.c_str() + diff.find(of) + of.size());
    EXPECT_GT(differing, 0);
    EXPECT_LT(differing, bundles - 4) << diff;  // the sample's v2 leaves at least five bundles as they were
    EXPECT_EQ(fetched, static_cast<size_t>(differing)) << diff;
    EXPECT_NE(first.find("qxplayer: the update downloads " + std::to_string(differing) + " bundles ("), std::string::npos) << first;
    EXPECT_NE(demoLog.find("bundles downloaded: " + std::to_string(differing) + " "), std::string::npos) << demoLog;
    // The initial preload finds every sound bank and the rest of the sample's content.
    EXPECT_EQ(first.find("Resource Error"), std::string::npos) << first;

    const std::string second = Read(work / "second.out");
    EXPECT_EQ(second.find("qxplayer: answering"), std::string::npos) << second;  // agreement kept, nothing asked
    EXPECT_EQ(second.find("正在下载游戏资源"), std::string::npos) << second;
    EXPECT_NE(second.find("[game] code v2 running"), std::string::npos) << second;
    EXPECT_NE(second.find("qxplayer: the game started and asked to quit"), std::string::npos) << second;
    EXPECT_EQ(Count(Read(work / "second.requests"), "/AssetBundles/"), 0u);
    EXPECT_EQ(second.find("Resource Error"), std::string::npos) << second;

    EXPECT_NE(demoLog.find("pictures of the first start: " + (screens / "first").string()), std::string::npos) << demoLog;
    std::string why;
    if (!Engine::GLContext::DisplayAvailable(&why)) {
        EXPECT_NE(first.find("qxplayer: no pictures: "), std::string::npos) << first;
        return;
    }
    // The agreement, the status lines, the bar's tenths and the end of each start.
    for (const char* name : {"001.png", "002.png", "003.png", "last.png"}) EXPECT_TRUE(std::filesystem::exists(screens / "first" / name)) << name;
    EXPECT_GE(Count(first, "qxplayer: picture "), 4u) << first;
    EXPECT_NE(first.find("qxplayer: picture 001.png: the user agreement"), std::string::npos) << first;
    EXPECT_NE(first.find("progress 0 %"), std::string::npos) << first;
    EXPECT_TRUE(std::filesystem::exists(screens / "second" / "last.png"));
}

}  // namespace

// A publication whose main script is missing: the game's code runs but its scripts do
// not, and the player must not report that as a game that started.
TEST_F(DemoFlow, AnUpdateWithoutTheMainScriptEndsThePlayerWithTheGamesFailureCode) {
    namespace fs = std::filesystem;
    QXTest::TempDir scratch;
    const auto work = Work();
    const std::string bin = std::string(QX_BUILD_DIR) + "/bin/";
    // Our own copy of the installed package and its data, so the demo's stay as they are.
    const auto package = scratch.Path() / "package";
    const auto data = scratch.Path() / "data";
    fs::copy(work / "package", package, fs::copy_options::recursive);
    fs::copy(work / "data", data, fs::copy_options::recursive);

    const auto content = scratch.Path() / "content-v3";
    fs::copy(work / "content-v2", content, fs::copy_options::recursive);
    ASSERT_TRUE(fs::remove(content / "Assets/GameResources/Lua/main.lua"));
    const auto out = scratch.Path() / "out-v3";
    const std::string build = bin + "qxbundle build " + content.string() + " " + out.string() + " --key " + (work / "manifest.key").string() +
                              " --database release --hash-names --patch-version 3 --serial 3 > " + (scratch.Path() / "build.log").string() + " 2>&1";
    ASSERT_EQ(std::system(build.c_str()), 0) << Read(scratch.Path() / "build.log");

    const auto site = scratch.Path() / "server";
    fs::copy(out / "server", site, fs::copy_options::recursive);
    fs::copy(work / "server/Ravenhold/pl", site / "Ravenhold/pl", fs::copy_options::recursive);
    QXTest::TestHttpServer server(site);
    std::string plist = Read(std::string(QX_SOURCE_DIR) + "/samples/server/patch.plist");
    for (size_t at; (at = plist.find("@URL@")) != std::string::npos;) plist.replace(at, 5, server.Url());
    for (const char* field : {"patch_version", "white_list_patch_version", "check_patch_version"}) {
        const std::string from = std::string("<") + field + ">2<";
        ASSERT_NE(plist.find(from), std::string::npos) << field;
        plist.replace(plist.find(from), from.size(), std::string("<") + field + ">3<");
    }
    std::ofstream(site / "Ravenhold/pl/patch.plist", std::ios::binary | std::ios::trunc) << plist;
    std::string key = Read(work / "manifest.key.pub");
    while (!key.empty() && (key.back() == '\n' || key.back() == '\r')) key.pop_back();
    std::ofstream(package / "Resources/BinaryDatas/Setting/PatchSetting.json", std::ios::binary | std::ios::trunc)
        << "{\"type\": \"PatchSetting\", \"fields\": {\"ResCDNBaseURL\": \"" << server.Url() << "\", \"MinGameCDNBaseURL\": \"" << server.Url()
        << "\", \"ManifestPublicKey\": \"" << key << "\"}}";

    const std::string run = bin + "qxplayer --package " + package.string() + " --data " + data.string() + " --device " + QX_SOURCE_DIR +
                            "/samples/devices/phone-wifi.json --answer ok --log --timeout 60 > " + (scratch.Path() / "third.out").string() + " 2>&1";
    const int status = std::system(run.c_str());
    const std::string third = Read(scratch.Path() / "third.out");
    ASSERT_TRUE(WIFEXITED(status)) << third;
    EXPECT_EQ(WEXITSTATUS(status), 5) << third;  // the sample game's code for a main script that did not run
    EXPECT_NE(third.find("qxplayer: the update downloads "), std::string::npos) << third;
    EXPECT_NE(third.find("[game] the main script did not run"), std::string::npos) << third;
    EXPECT_NE(third.find("qxplayer: failed: the application quit with code 5"), std::string::npos) << third;
    EXPECT_EQ(third.find("qxplayer: the game started and asked to quit"), std::string::npos) << third;
}
