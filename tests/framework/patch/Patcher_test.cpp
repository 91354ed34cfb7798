// Whole patch runs against content built by the content build tool and served on 127.0.0.1.
#include "framework/patch/Patcher.h"

#include "engine/platform/Application.h"
#include "engine/platform/Device.h"
#include "engine/platform/SettingsStore.h"
#include "framework/config/ApplicationVersion.h"
#include "framework/common/Utils.h"
#include "framework/config/HotfixDllConfig.h"
#include "framework/patch/LocalPatchFiles.h"
#include "framework/resource/AssetBundleLoader.h"
#include "framework/resource/ResourceManager.h"
#include "framework/resource/ResourceManagerImp_AB.h"
#include "PatchContent.h"
#include "PatchRunFixture.h"
#include "PatcherTest.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace QXGame::Patch;
using QXGame::Utils;
using QXGame::Resource::ResourceManager;
using QXGame::Resource::ResourceManagerImp_AB;
namespace fs = std::filesystem;

namespace {

using QXTest::PatcherTest;

// The baseline for the other tests: a device with no stored package version repairs, fetches all
// of the content and records it. The two later parts show that the recorded state is enough to
// make the next start, and a second download call, do nothing.
TEST_F(PatcherTest, FirstStartIsARepairThatFetchesEverything) {
    ServePlist("7");
    QXTest::PatchContent::Publish(content.Build("v7", 4, {}), site.Path());
    EXPECT_FALSE(Engine::SettingsStore::HasKey("LocalPackageVersion"));
    auto msgs = RunPatch();
    EXPECT_EQ(msgs, (std::vector<M>{M::PatchVersionChange, M::PatchUpdate, M::UpToDate}));
    EXPECT_EQ(Engine::SettingsStore::GetString("LocalPackageVersion"), "1.2.0");
    EXPECT_EQ(patcher().UpdateCount(), 7);  // 4 data bundles, the Lua bundle, the map and dependency bundles
    // A finished download has its progress figures equal to the totals, in bundles and in bytes.
    // Anything showing progress depends on both reaching the end.
    EXPECT_EQ(patcher().DownloadedCount, patcher().UpdateCount());
    EXPECT_EQ(patcher().DownloadedSize, patcher().UpdateSize());
    // The file holds two bytes, the value 1 and the character 7. The literal is split because a
    // hex escape takes in all the hex digits that follow, so "\x017" would be read as one
    // character.
    EXPECT_EQ(LocalVersionFile(), std::string("\x01" "7", 2));
    EXPECT_EQ(Patcher::GetLocalPatchVersion(), "7");
    EXPECT_TRUE(fs::exists(PatchFile("b0.bundle")));
    EXPECT_TRUE(fs::exists(LocalPatchFiles::ManifestFilePath()));
    EXPECT_FALSE(patcher().ResourceRepairing);
    // The address is checked only up to the underscore, since the hash after it depends on the
    // content built.
    EXPECT_TRUE(log->Contains("Start Download Assetbundle " + Base() + "/debug/Android/AssetBundles/b0_"));
    EXPECT_TRUE(log->ContainsExact("DownLoad assetbundle b0.bundle succ"));

    // Up to date: no manifest download on the next start.
    Restart();
    // Taken as a starting value and compared after the run, so the check does not depend on how
    // many requests the first install made.
    int manifests = ManifestRequests();
    msgs = RunPatch();
    EXPECT_EQ(msgs, (std::vector<M>{M::PatchVersionUnChange, M::UpToDate}));
    EXPECT_EQ(ManifestRequests(), manifests);
    EXPECT_TRUE(log->Contains("Patch 不需要更新 忽略更新：False, 资源修复：False, 远程PatchVer：7, 本地PatchVer：7"));

    // NothingToDownload on a second download.
    msgs.clear();
    // Called directly because RunPatch() would not get this far: it downloads only after a
    // PatchUpdate message, and an up-to-date run sends none.
    ASSERT_TRUE(Run(patcher().DownloadAssetBundles(host, [&](M m) { msgs.push_back(m); })));
    EXPECT_EQ(msgs, (std::vector<M>{M::NothingToDownload}));
}

// The target version is whatever the server names, higher or lower. Moving from 7 to 8 and back to
// 7 must each count as a change and fetch just the bundles that differ.
TEST_F(PatcherTest, TargetMovesUpAndDownFetchingOnlyWhatChanged) {
    ServePlist("7");
    auto v7 = content.Build("v7", 5, {});
    QXTest::PatchContent::Publish(v7, site.Path());
    ASSERT_EQ(RunPatch().back(), M::UpToDate);

    // The list names the bundles whose content differs from v7: 1 and 3 of the five.
    auto v8 = content.Build("v8", 5, {1, 3});
    QXTest::PatchContent::Publish(v8, site.Path());
    ServePlist("8");
    server->ResetCounts();
    Restart();
    auto msgs = RunPatch();
    EXPECT_EQ(msgs, (std::vector<M>{M::PatchVersionChange, M::PatchUpdate, M::UpToDate}));
    EXPECT_EQ(BundleRequests(1), 1);
    EXPECT_EQ(BundleRequests(3), 1);
    // Summed because all three must be zero. The counts cover data bundles only, so the map,
    // script and dependency bundles do not affect them.
    EXPECT_EQ(BundleRequests(0) + BundleRequests(2) + BundleRequests(4), 0);
    EXPECT_EQ(Patcher::GetLocalPatchVersion(), "8");

    // Rolled back to 7: a change as well. The operator republishes it with a new serial.
    content.Restate(v7, "7");
    QXTest::PatchContent::Publish(v7, site.Path());
    ServePlist("7");
    server->ResetCounts();
    Restart();
    msgs = RunPatch();
    EXPECT_EQ(msgs, (std::vector<M>{M::PatchVersionChange, M::PatchUpdate, M::UpToDate}));
    // The device holds v8's copies of 1 and 3, which no longer match, so going back costs the same
    // two downloads as going forward.
    EXPECT_EQ(BundleRequests(1) + BundleRequests(3), 2);
    EXPECT_EQ(Patcher::GetLocalPatchVersion(), "7");
}

// First the package alone satisfies the manifest, then the IgnoreHotfix setting holds the device
// at 7 while the server asks for 9.
TEST_F(PatcherTest, PackagedBundlesAreNeverFetchedAndIgnoreHotfixKeepsTheContent) {
    auto v7 = content.Build("v7", 3, {});
    // Installed before Restart() so that the start sets up its resources with the packaged bundles
    // in place.
    QXTest::PatchContent::Install(v7, package.Path());
    QXTest::PatchContent::Publish(v7, site.Path());
    ServePlist("7");
    Restart();
    auto msgs = RunPatch();
    // The version change is still announced and the manifest still compared, but with nothing
    // queued the run goes straight to UpToDate without PatchUpdate.
    EXPECT_EQ(msgs, (std::vector<M>{M::PatchVersionChange, M::UpToDate}));  // the package holds every bundle
    EXPECT_EQ(patcher().UpdateCount(), 0);

    Engine::SettingsStore::SetInt("IgnoreHotfix", 1);
    // No content is published for 9. A run that did not honour the setting would show itself by a
    // manifest request or by a changed local version.
    ServePlist("9");
    Restart();
    int manifests = ManifestRequests();
    msgs = RunPatch();
    EXPECT_EQ(msgs.back(), M::UpToDate);
    EXPECT_EQ(ManifestRequests(), manifests);
    EXPECT_EQ(Patcher::GetLocalPatchVersion(), "7");
}

// Tables which target version, flags and addresses each kind of device gets. The white-list hotfix
// needs a listed device and both switches: with the version switch alone the target stays 20, and
// an unlisted device with both stays at 7.
TEST_F(PatcherTest, ReviewPackageAndWhiteListedDevices) {
    Engine::Device::MutableFacts().deviceUniqueIdentifier = "tester-1";
    QXTest::PatchContent::Publish(content.Build("v7", 2, {}), site.Path());
    struct Case {
        const char* name;
        std::string whiteList;
        std::string extra;
        std::string checkApp;
        std::string target;
        bool checking, whiteCheck;
        std::vector<std::string> urls;
    } cases[] = {
        {"ordinary", "[]", "", "9.9.9", "7", false, false, {Base()}},
        {"review", "[]", "", "1.2.0", "1", true, false, {Base() + "/debug"}},
        {"listed", "[\"tester-1\"]", "", "9.9.9", "20", false, false, {Base()}},
        {"listed, version switch only", "[\"tester-1\"]", "<switch name=\"whiteList_Hotfix_Version\">30</switch>", "9.9.9", "20", false, false, {Base()}},
        {"listed, both switches, review", "[\"tester-1\"]",
         "<switch name=\"whiteList_Hotfix_Version\">30</switch><switch name=\"whiteList_Hotfix_Url\">" + Base() + "/debug</switch>", "1.2.0", "30",
         true, true, {Base() + "/debug"}},
        {"unlisted, both switches", "[\"other\"]",
         "<switch name=\"whiteList_Hotfix_Version\">30</switch><switch name=\"whiteList_Hotfix_Url\">http://elsewhere</switch>", "9.9.9", "7", false,
         false, {Base()}},
    };
    for (auto& c : cases) {
        Serve("pl/WhiteList.json", c.whiteList);
        // The review cases name 1.2.0, the running version, as the one under review and ask for at
        // least 5.0.0. An ordinary 1.2.0 package would be told to update, so goOn staying true
        // shows that the review rule is applied.
        Serve("pl/patch.plist", QXTest::PatchContent::Plist(Base(), "7", c.extra, "", c.checkApp, "1", c.checkApp == "1.2.0" ? "5.0.0" : "1.0.0"));
        std::vector<M> msgs;
        bool goOn = false;
        // CheckUpdate() is run by itself, so the fields read below are those it set from the
        // lists, before any manifest or bundle is involved.
        ASSERT_TRUE(Run(patcher().CheckUpdate([&](bool g, bool) { goOn = g; }, [&](M m) { msgs.push_back(m); })));
        EXPECT_TRUE(goOn) << c.name;  // the review package ignores the minimum version
        EXPECT_EQ(patcher().remotePatchVer, c.target) << c.name;
        EXPECT_EQ(patcher().Checking, c.checking) << c.name;
        EXPECT_EQ(patcher().whiteCheck, c.whiteCheck) << c.name;
        EXPECT_EQ(patcher().m_ResourceURL, c.urls) << c.name;
        EXPECT_EQ(patcher().UpdateURL(), "http://store/app");
    }
    // The review and hotfix addresses are used without the content line.
    EXPECT_EQ(patcher().PatchURL(), Base() + "/debug/Android");
    // A run without a message callback must complete too, so the patcher cannot assume that there
    // is one to call.
    EXPECT_EQ(Run(patcher().StartPatch(nullptr, false)), true);
}

// Each case ends in a single message before the manifest is touched. The first is a readable list
// that asks for 1.3.0 while the application is 1.2.0, so it ends in ForceAppUpdate; the other two
// cannot be used and end in PListDownloadFailed.
TEST_F(PatcherTest, UnusableListsEndTheRunWithPListDownloadFailed) {
    struct Case {
        const char* name;
        std::string plist;
        M last;
        std::string logLine;
    } cases[] = {
        {"too old", QXTest::PatchContent::Plist("x", "7", "", "", "9.9.9", "1", "1.3.0"), M::ForceAppUpdate,
         "需要更包，本地版本：1.2.0, 本地渠道名称：Official， Plist渠道名称：Official，  最低支持版本：1.3.0"},
        {"no URL", QXTest::PatchContent::Plist("x", "7", "", "<!-- none -->"), M::PListDownloadFailed, "plist文件解析失败，资源地址列表为空！"},
        {"bad version", QXTest::PatchContent::Plist("x", "seven"), M::PListDownloadFailed, "plist文件解析失败，版本号不是数字：patch_version = seven"},
    };
    for (auto& c : cases) {
        Serve("pl/patch.plist", c.plist);
        log->Clear();
        std::vector<M> msgs;
        ASSERT_TRUE(Run(patcher().StartPatch([&](M m) { msgs.push_back(m); }, false)));
        // One message and no more: after a list it cannot go on with, the run must not announce a
        // version change or start a download.
        EXPECT_EQ(msgs, std::vector<M>{c.last}) << c.name;
        EXPECT_TRUE(log->ContainsExact(c.logLine)) << c.name;
    }
    EXPECT_EQ(patcher().UpdateURL(), "http://store/app");
}

// Entries newer than the locally recorded number are due, older ones are done. With 3 recorded,
// entries 4 and 5 apply and 2 does not. The entries are listed out of order, so the number to
// record is the highest, not the last or the first one read.
TEST_F(PatcherTest, SpecialRepairRefetchesNamedBundlesAndRecordsTheHighestEntry) {
    ServePlist("7");
    QXTest::PatchContent::Publish(content.Build("v7", 6, {}), site.Path());
    ASSERT_EQ(RunPatch().back(), M::UpToDate);
    // Set after the install and before Restart(), so only the second run compares the entries with
    // 3.
    Engine::SettingsStore::SetInt("LocalSpecialRepairVersion", 3);
    Serve("pl/SpecialRepair.json",
          R"([{"version":4,"resList":["b4.bundle"]},{"version":2,"resList":["b2.bundle"]},{"version":5,"resList":["b5.bundle"]}])");
    server->ResetCounts();
    Restart();
    auto msgs = RunPatch();
    // The version is still 7 on both sides, so the special repair alone is what makes the run ask
    // for a download.
    EXPECT_EQ(msgs, (std::vector<M>{M::PatchVersionUnChange, M::PatchUpdate, M::UpToDate}));
    EXPECT_EQ(BundleRequests(4) + BundleRequests(5), 2);
    EXPECT_EQ(BundleRequests(2), 0);
    // Recording 5 closes entry 4 as well. If the number were not moved, the same bundles would be
    // fetched again on later starts.
    EXPECT_EQ(Engine::SettingsStore::GetInt("LocalSpecialRepairVersion"), 5);
}

TEST_F(PatcherTest, SecondUrlServesManifestAndBundlesWhenTheFirstFails) {
    QXTest::PatchContent::Publish(content.Build("v7", 3, {}), site.Path());
    // The first address has no content at all.
    std::string urls = "<url>" + server->Url() + "/nowhere</url><url>" + Base() + "</url>";
    ServePlist("7", "", urls);
    // The index is never reset: start from the first address of this list.
    while (patcher().m_URLIndex % 2 != 0) ++patcher().m_URLIndex;
    auto msgs = RunPatch();
    EXPECT_EQ(msgs.back(), M::UpToDate);
    EXPECT_TRUE(log->ContainsExact("Download MasterManifest failed, " + server->Url() + "/nowhere/debug/Android/MasterManifest"));
    // The rotation is kept after the manifest arrives, so the bundles come from the address that
    // worked.
    EXPECT_EQ(patcher().PatchURL(), Base() + "/debug/Android");
    EXPECT_GT(BundleRequests(0), 0);
    EXPECT_EQ(server->RequestCount("/nowhere/debug/Android/AssetBundles/b0.bundle"), 0);

    // Every address failing: the rotation ends when the index, which is never reset,
    // reaches the next multiple of the list's length. It stands at 1 (the second
    // address worked), so only the second address of the new list is tried.
    ServePlist("8", "", "<url>" + server->Url() + "/a</url><url>" + server->Url() + "/b</url>");
    server->ResetCounts();
    Restart();
    msgs = RunPatch();
    EXPECT_EQ(msgs.back(), M::ManifestDownloadFailed);
    EXPECT_EQ(server->RequestCount("/a/debug/Android/MasterManifest"), 0);
    EXPECT_EQ(server->RequestCount("/b/debug/Android/MasterManifest"), 1);
    // From an index at the list's start, each address once.
    server->ResetCounts();
    // The index now stands at 2. Address a is tried at 2 and b at 3, and reaching 4, a multiple of
    // the list's length, ends the rotation. There is no Restart() here, so the patcher goes on
    // from where the last run left it.
    msgs = RunPatch();
    EXPECT_EQ(msgs.back(), M::ManifestDownloadFailed);
    EXPECT_EQ(server->RequestCount("/a/debug/Android/MasterManifest"), 1);
    EXPECT_EQ(server->RequestCount("/b/debug/Android/MasterManifest"), 1);
}

TEST_F(PatcherTest, FailedDownloadsAreFetchedAloneByTheNextRun) {
    ServePlist("7");
    QXTest::PatchContent::Publish(content.Build("v7", 10, {}), site.Path());
    std::vector<std::string> failing;
    for (auto& e : fs::directory_iterator(site.Path() / "Ravenhold/debug/Android/AssetBundles")) {
        // Published names carry a hash, so the files are found by prefix. The underscore is part
        // of the prefix so that b2 would not also match a name such as b20.
        std::string name = e.path().filename().string();
        for (const char* f : {"b2_", "b5_", "b8_"})
            if (name.rfind(f, 0) == 0) failing.push_back("/" + fs::relative(e.path(), site.Path()).generic_string());
    }
    // Guards what follows: with fewer matches the count of failures would be wrong, and with none
    // failing[0] below would not exist.
    ASSERT_EQ(failing.size(), 3u);
    for (auto& p : failing) server->FailPath(p, 500);
    auto msgs = RunPatch();
    EXPECT_EQ(msgs.back(), M::AssetBundleDownloadFailed);
    // Three failures do not stop the rest of the queue: 10 data bundles and the 3 others make 13,
    // of which 10 arrive.
    EXPECT_EQ(patcher().DownloadedCount, patcher().UpdateCount() - 3);
    EXPECT_EQ(Patcher::GetLocalPatchVersion(), "0");  // unchanged
    EXPECT_TRUE(log->Contains("Download Assetbundle failed " + server->Url() + failing[0]));

    server->ClearFaults();
    server->ResetCounts();
    Restart();
    msgs = RunPatch();
    EXPECT_EQ(msgs.back(), M::UpToDate);
    // The bundles that arrived were recorded although the run failed, so only the three missing
    // ones are due, not all 13.
    EXPECT_EQ(patcher().UpdateCount(), 3);
    for (int i : {2, 5, 8}) EXPECT_EQ(BundleRequests(i), 1) << i;
    EXPECT_EQ(BundleRequests(0) + BundleRequests(1) + BundleRequests(9), 0);
}

// Three kinds of damage in one sequence on one device: a file lost from the patch folder, a body
// altered on the server, and a manifest signature with a wrong bit. Each part starts from the
// state the one before it left.
TEST_F(PatcherTest, DeletedFilesCorruptBodiesAndBadSignaturesAreCaught) {
    ServePlist("7");
    auto v7 = content.Build("v7", 3, {});
    QXTest::PatchContent::Publish(v7, site.Path());
    ASSERT_EQ(RunPatch().back(), M::UpToDate);

    // A bundle deleted behind a correct table entry is fetched again.
    QXTest::PatchContent::Publish(content.Build("v8", 3, {0}), site.Path());
    ServePlist("8");
    fs::remove(PatchFile("b1.bundle"));
    server->ResetCounts();
    Restart();
    auto msgs = RunPatch();
    EXPECT_EQ(msgs.back(), M::UpToDate);
    // b0 is fetched because v8 changed it and b1 because its file is gone, while b2 is neither and
    // is left alone.
    EXPECT_EQ(BundleRequests(0), 1);
    EXPECT_EQ(BundleRequests(1), 1);
    EXPECT_EQ(BundleRequests(2), 0);
    EXPECT_TRUE(fs::exists(PatchFile("b1.bundle")));

    // A corrupted body fails its task and leaves no file behind.
    std::string good;
    {
        std::ifstream in(PatchFile("b0.bundle"), std::ios::binary);
        good.assign((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    // The local copy is removed after its bytes were read, so a b0 found after the run could only
    // have come from the corrupted body.
    fs::remove(PatchFile("b0.bundle"));
    for (auto& e : fs::directory_iterator(site.Path() / "Ravenhold/debug/Android/AssetBundles"))
        if (e.path().filename().string().rfind("b0_", 0) == 0) {
            std::string bad = good;
            // One byte in the middle changes and the length stays the same, so a check of the size
            // alone would accept this body.
            bad[bad.size() / 2] ^= 0x55;
            server->ReplaceBody("/" + fs::relative(e.path(), site.Path()).generic_string(), bad);
        }
    Restart();
    msgs = RunPatch(true);
    EXPECT_EQ(msgs.back(), M::AssetBundleDownloadFailed);
    EXPECT_FALSE(fs::exists(PatchFile("b0.bundle")));
    server->ClearFaults();

    // A manifest whose signature does not verify counts as a failed download.
    fs::path sig = site.Path() / "Ravenhold/debug/Android/MasterManifest.sig";
    std::string s;
    {
        std::ifstream in(sig, std::ios::binary);
        s.assign((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    // A single changed bit in the fourth byte is enough. The signature keeps its length, so the
    // failure comes from verifying it and not from a short file.
    s[3] ^= 1;
    QXTest::PatchContent::Write(sig, s);
    // A version the device does not hold, so the run has to fetch the manifest and reaches the
    // signature check.
    ServePlist("9");
    Restart();
    msgs = RunPatch();
    EXPECT_EQ(msgs.back(), M::ManifestDownloadFailed);
    EXPECT_TRUE(log->Contains("MasterManifest signature check failed, " + Base() + "/debug/Android/MasterManifest"));
}

// A table that cannot be read is no reason to fail: it is thrown away with a log line and the run
// still ends up to date.
TEST_F(PatcherTest, UnreadableLocalTableIsDiscardedAndAssemblyChangesAreSeen) {
    ServePlist("7");
    QXTest::PatchContent::Publish(content.Build("v7", 2, {}), site.Path());
    ASSERT_EQ(RunPatch().back(), M::UpToDate);
    QXTest::PatchContent::Write(LocalPatchFiles::MD5FilePath(), "\xff\xff\xff");
    Restart();
    // Written in capitals although the bundle is b1.bundle, so the match against the hotfix list
    // must ignore case.
    QXGame::HotfixDllConfig::Instance().hotfixDllList = {"B1.BUNDLE"};
    // Set after Restart(), because Prepare() puts this flag and hasAssemblyChanged back to false.
    patcher().hasAssemblyHotfixLoaded = true;
    auto msgs = RunPatch();
    EXPECT_EQ(msgs.back(), M::UpToDate);
    EXPECT_TRUE(log->Contains("本地AssetBundleMD5无法解析，已丢弃"));
    EXPECT_TRUE(patcher().hasAssemblyChanged);
}

// CheckLuaMD5() is a smaller check that can run on its own. It compares the script bundle with the
// manifest already loaded by the run above, and hands over to the ordinary download when the file
// is wrong.
TEST_F(PatcherTest, LuaBundleCheckQueuesOnlyADamagedScriptBundle) {
    ServePlist("7");
    QXTest::PatchContent::Publish(content.Build("v7", 2, {}), site.Path());
    ASSERT_EQ(RunPatch().back(), M::UpToDate);
    std::vector<M> msgs;
    auto record = [&](M m) { msgs.push_back(m); };
    ASSERT_TRUE(Run(patcher().CheckLuaMD5(record)));
    EXPECT_EQ(msgs, std::vector<M>{M::UpToDate});
    EXPECT_TRUE(log->Contains("check ab ："));

    QXTest::PatchContent::Write(PatchFile("script_lua.bundle"), "damaged");
    msgs.clear();
    server->ResetCounts();
    ASSERT_TRUE(Run(patcher().CheckLuaMD5(record)));
    // The check only queues the bundle and asks for the update. The caller has to start
    // DownloadAssetBundles() itself, as the next lines do.
    EXPECT_EQ(msgs, std::vector<M>{M::PatchUpdate});
    EXPECT_EQ(patcher().UpdateCount(), 1);
    ASSERT_TRUE(Run(patcher().DownloadAssetBundles(host, record)));
    EXPECT_EQ(msgs.back(), M::UpToDate);
    // The one request is the bundle. Neither the lists nor the manifest are fetched again, so the
    // check depends on an earlier run having loaded the manifest.
    EXPECT_EQ(server->TotalRequests(), 1);
    // Compared with the manifest's hash and not with a saved copy, since this is the value the
    // check itself goes by.
    EXPECT_EQ(Utils::GetFileHash(PatchFile("script_lua.bundle")), ResourceManagerImp_AB::Instance()->Manifest()->AssetBundleMap.at("script_lua.bundle")->MD5);
}

}  // namespace
