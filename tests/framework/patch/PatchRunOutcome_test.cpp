// One outcome per run and nothing recorded that is not installed: failing manifests in a
// repair run, bundles lost or damaged on the device, patch list fields a run does not
// use, application versions with a suffix, bundle names that need encoding.
#include "engine/bundle/AssetBundle.h"
#include "engine/platform/Application.h"
#include "engine/platform/Device.h"
#include "engine/platform/SettingsStore.h"
#include "framework/common/Utils.h"
#include "framework/config/PatchSetting.h"
#include "framework/patch/LocalPatchFiles.h"
#include "framework/patch/Patcher.h"
#include "framework/patch/UnreadableBundles.h"
#include "framework/patch/VersionOrder.h"
#include "framework/resource/AssetBundleMD5.h"
#include "framework/resource/BinaryReader.h"
#include "PatchContent.h"
#include "PatcherTest.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

using namespace QXGame::Patch;
namespace fs = std::filesystem;
using M = PatchMsg;

namespace {

using QXTest::PatcherTest;

// Binary mode keeps the bytes as stored, so results can be compared by content and by length. A
// missing file gives an empty string and no error, so a caller that needs the file must check for
// that itself.
std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Reads the bundle table from its file, not from the patcher's memory, so a test sees what a later
// start would find. A table that does not parse fails the test through EXPECT_TRUE, but the caller
// still gets the table object back and goes on.
QXGame::Resource::AssetBundleMD5 TableOnDisk() {
    QXGame::Resource::AssetBundleMD5 table;
    QXGame::Resource::BinaryReader reader(ReadAll(LocalPatchFiles::MD5FilePath()));
    EXPECT_TRUE(table.Deserialize(reader));
    return table;
}

// Version 7 is installed first, then the server moves to 8 with its manifest answering 500. A run
// that needs the manifest must stop at that failure: no later message may hide it, and the local
// version must not move to content that never arrived.
TEST_F(PatcherTest, ARepairRunWhoseManifestFailsEndsThereAndKeepsTheLocalVersion) {
    ServePlist("7");
    QXTest::PatchContent::Publish(content.Build("v7", 3, {}), site.Path());
    // ASSERT and not EXPECT: the rest of the test is about a device that holds a complete version
    // 7, and means nothing without one.
    ASSERT_EQ(RunPatch().back(), M::UpToDate);
    QXTest::PatchContent::Publish(content.Build("v8", 3, {1}), site.Path());
    ServePlist("8");
    server->FailPath("/Ravenhold/debug/Android/MasterManifest", 500);
    for (bool repairButton : {true, false}) {
        // The repair button, and the first start of a new package.
        if (!repairButton) {
            // With the stored package version gone, the next start takes itself for the first one
            // of a new package and repairs without the button. It is deleted and saved before
            // Restart() so that the new start finds it missing.
            Engine::SettingsStore::DeleteKey("LocalPackageVersion");
            Engine::SettingsStore::Save();
        }
        Restart();
        auto msgs = RunPatch(repairButton);
        // The whole list is compared, not just its last entry. PatchUpdate is absent, so
        // RunPatch() does not go on to DownloadAssetBundles(), and nothing follows the failure.
        EXPECT_EQ(msgs, (std::vector<M>{M::PatchVersionChange, M::ManifestDownloadFailed})) << repairButton;
        EXPECT_EQ(Patcher::GetLocalPatchVersion(), "7") << repairButton;
    }
    // The next start with a healthy server updates.
    server->ClearFaults();
    Restart();
    EXPECT_EQ(RunPatch().back(), M::UpToDate);
    EXPECT_EQ(Patcher::GetLocalPatchVersion(), "8");
}

// The server stays at version 7 throughout, so the version comparison gives no reason to download.
// What makes the bundle due is the check of recorded bundles against the files on the device.
TEST_F(PatcherTest, EveryStartRefetchesRecordedBundlesThatAreMissingOrWrongSized) {
    ServePlist("7");
    QXTest::PatchContent::Publish(content.Build("v7", 4, {}), site.Path());
    ASSERT_EQ(RunPatch().back(), M::UpToDate);
    // Copied while the file is intact. Two of the cases build their damage from this copy, and
    // each case ends by checking that the download brought the same bytes back, which leaves an
    // intact file for the next case.
    const std::string good = ReadAll(PatchFile("b2.bundle"));
    struct Case {
        const char* name;
        std::function<void()> damage;
    } cases[] = {
        {"deleted", [&] { fs::remove(PatchFile("b2.bundle")); }},
        {"truncated", [&] { QXTest::PatchContent::Write(PatchFile("b2.bundle"), good.substr(0, good.size() / 2)); }},
        {"grown", [&] { QXTest::PatchContent::Write(PatchFile("b2.bundle"), good + "tail"); }},
    };
    for (auto& c : cases) {
        c.damage();
        // Counts are cleared before the new start so that they hold this case's requests alone;
        // otherwise those of the first install would be added in.
        server->ResetCounts();
        Restart();
        log->Clear();
        auto msgs = RunPatch();
        // PatchVersionUnChange followed by PatchUpdate is the mark of a pure repair: the versions
        // agree at 7, yet there is something to fetch.
        EXPECT_EQ(msgs, (std::vector<M>{M::PatchVersionUnChange, M::PatchUpdate, M::UpToDate})) << c.name;
        EXPECT_EQ(BundleRequests(2), 1) << c.name;
        EXPECT_EQ(BundleRequests(0) + BundleRequests(1) + BundleRequests(3), 0) << c.name;
        EXPECT_EQ(ReadAll(PatchFile("b2.bundle")), good) << c.name;
        // Two log lines frame a repair: one when the bundle is found unusable and queued, the
        // other once its replacement is in place.
        EXPECT_TRUE(log->Contains("资源文件无法读取，重新下载：b2.bundle")) << c.name;
        EXPECT_TRUE(log->ContainsExact("已修复资源：b2.bundle")) << c.name;
    }
    // Intact again: no manifest download, no bundle.
    server->ResetCounts();
    Restart();
    EXPECT_EQ(RunPatch(), (std::vector<M>{M::PatchVersionUnChange, M::UpToDate}));
    // A manifest request would make this 4, so the total also shows that an intact device goes no
    // further than the lists.
    EXPECT_EQ(server->TotalRequests(), 3);  // the three lists
}

// Two reasons to download meet in one run: v8 changes b1, and b0, the same in both versions, has
// been cut to 10 bytes. Comparing the old and new tables alone would find b1 and miss b0.
TEST_F(PatcherTest, AnUpdateAlsoRefetchesAnUnchangedBundleThatWasTruncated) {
    ServePlist("7");
    QXTest::PatchContent::Publish(content.Build("v7", 3, {}), site.Path());
    ASSERT_EQ(RunPatch().back(), M::UpToDate);
    const std::string good = ReadAll(PatchFile("b0.bundle"));
    QXTest::PatchContent::Write(PatchFile("b0.bundle"), good.substr(0, 10));
    QXTest::PatchContent::Publish(content.Build("v8", 3, {1}), site.Path());
    ServePlist("8");
    server->ResetCounts();
    Restart();
    EXPECT_EQ(RunPatch().back(), M::UpToDate);
    EXPECT_EQ(BundleRequests(0), 1);
    EXPECT_EQ(BundleRequests(1), 1);
    EXPECT_EQ(BundleRequests(2), 0);
    // The copy was taken under v7 but still holds, because v8 was built with only bundle 1
    // changed.
    EXPECT_EQ(ReadAll(PatchFile("b0.bundle")), good);
    EXPECT_TRUE(log->ContainsExact("已修复资源：b0.bundle"));
}

// Local and remote version are both 7 in the two later starts. The first one notices the loss but
// cannot get the manifest, so the loss has to be remembered beyond that run; otherwise the second
// would see equal versions and finish without b1.
TEST_F(PatcherTest, ALostBundleStaysDueUntilItIsFetched) {
    ServePlist("7");
    QXTest::PatchContent::Publish(content.Build("v7", 3, {}), site.Path());
    ASSERT_EQ(RunPatch().back(), M::UpToDate);
    fs::remove(PatchFile("b1.bundle"));
    // The start that notices fails to fetch it...
    server->FailPath("/Ravenhold/debug/Android/MasterManifest", 500);
    Restart();
    EXPECT_EQ(RunPatch().back(), M::ManifestDownloadFailed);
    // ...and the next one must not take the shortened table for complete.
    server->ClearFaults();
    server->ResetCounts();
    Restart();
    EXPECT_EQ(RunPatch().back(), M::UpToDate);
    // One request for b1 proves that the second start still knew of the loss, although the failed
    // run came between.
    EXPECT_EQ(BundleRequests(1), 1);
    EXPECT_TRUE(fs::exists(PatchFile("b1.bundle")));
}

TEST_F(PatcherTest, DamagedBundlesThatEveryStartOpensAreFetchedAgain) {
    ServePlist("7");
    QXTest::PatchContent::Publish(content.Build("v7", 2, {}), site.Path());
    ASSERT_EQ(RunPatch().back(), M::UpToDate);
    auto flip = [](const std::string& path) {
        std::string bytes = ReadAll(path);
        // XOR with a fixed value undoes itself when applied twice. The loop below relies on this
        // to restore b1 without a copy of it.
        bytes[bytes.size() - 3] ^= 0x20;  // same size, other bytes
        QXTest::PatchContent::Write(path, bytes);
    };
    // The dependency manifest, the maps and the scripts; a data bundle is not hashed.
    for (const char* name : {"AssetBundles", "asset_map.bundle", "script_lua.bundle"}) {
        const std::string good = ReadAll(PatchFile(name));
        // An empty string here would mean the file is missing, and flip() would then index before
        // the start of an empty buffer.
        ASSERT_FALSE(good.empty()) << name;
        flip(PatchFile(name));
        // b1 is damaged along with the named file as a control. Its size is still right, so an
        // ordinary start must pass over it.
        flip(PatchFile("b1.bundle"));
        server->ResetCounts();
        Restart();
        log->Clear();
        auto msgs = RunPatch();
        EXPECT_EQ(msgs, (std::vector<M>{M::PatchVersionUnChange, M::PatchUpdate, M::UpToDate})) << name;
        // Two files are damaged but only one is queued: the named one, whose content is hashed on
        // each start. A count of 2 would mean that data bundles are now hashed as well.
        EXPECT_EQ(patcher().UpdateCount(), 1) << name;
        EXPECT_EQ(ReadAll(PatchFile(name)), good) << name;
        EXPECT_TRUE(log->Contains(std::string("资源文件无法读取，重新下载：") + name + "（content damaged）")) << name;
        EXPECT_TRUE(log->ContainsExact(std::string("已修复资源：") + name)) << name;
        // The run left b1 damaged, so this second flip gives it its original bytes back before the
        // next name is tried.
        flip(PatchFile("b1.bundle"));
    }
}

// Follows a report from the game to the next start: a failed open records the bundle's name, the
// start hashes the bundles named there, fetches those that are wrong, and clears the record. It
// covers damage to data bundles, which the size check cannot see.
TEST_F(PatcherTest, ABundleTheGameFoundUnreadableIsHashedAndFetchedAgainByTheNextStart) {
    using QXGame::Patch::UnreadableBundles;
    ServePlist("7");
    QXTest::PatchContent::Publish(content.Build("v7", 3, {}), site.Path());
    ASSERT_EQ(RunPatch().back(), M::UpToDate);
    // The record is emptied first because the checks below compare the exact set of names.
    UnreadableBundles::Clear();
    // Same size, other bytes: the start's size check passes, the game's open does not.
    const std::string good = ReadAll(PatchFile("b1.bundle"));
    std::string bad = good;
    // Inverting each byte changes the whole content and keeps the length, so the open is sure to
    // meet wrong data from the first byte on.
    for (size_t i = 0; i < bad.size(); ++i) bad[i] = static_cast<char>(~bad[i]);
    QXTest::PatchContent::Write(PatchFile("b1.bundle"), bad);
    // The failed open is itself the report: the test makes no call to Report() for b1, yet the
    // name is in the record on the next line.
    EXPECT_FALSE(Engine::AssetBundle::LoadFromFile(PatchFile("b1.bundle")));
    EXPECT_EQ(UnreadableBundles::Names(), std::set<std::string>{"b1.bundle"});
    // A bundle outside the patch folder is not ours to repair.
    UnreadableBundles::Report(site.Str() + "/b2.bundle", "elsewhere");
    // Still one name, b1's. A report is matched by where the file lies, not just by a name that
    // looks like one of the patch's bundles.
    EXPECT_EQ(UnreadableBundles::Names().size(), 1u);

    server->ResetCounts();
    Restart();
    log->Clear();
    EXPECT_EQ(RunPatch(), (std::vector<M>{M::PatchVersionUnChange, M::PatchUpdate, M::UpToDate}));
    EXPECT_EQ(BundleRequests(1), 1);
    EXPECT_EQ(BundleRequests(0) + BundleRequests(2), 0);
    EXPECT_EQ(ReadAll(PatchFile("b1.bundle")), good);
    EXPECT_TRUE(log->Contains("资源文件无法读取，重新下载：b1.bundle（content damaged）"));
    EXPECT_TRUE(log->ContainsExact("已修复资源：b1.bundle"));
    // A repaired bundle must leave the record, or later starts would go on hashing it.
    EXPECT_TRUE(UnreadableBundles::Names().empty());

    // A suspicion that hashes right is dropped and nothing is fetched.
    UnreadableBundles::Report(PatchFile("b0.bundle"), "read failed once");
    server->ResetCounts();
    Restart();
    EXPECT_EQ(RunPatch().back(), M::UpToDate);
    // Taking off the three lists leaves the manifest and bundle requests, which must come to none.
    // The report alone is no reason to download; the hash decides.
    EXPECT_EQ(server->TotalRequests() - server->RequestCount("/Ravenhold/pl/patch.plist") - server->RequestCount("/Ravenhold/pl/WhiteList.json") -
                  server->RequestCount("/Ravenhold/pl/SpecialRepair.json"),
              0);
    EXPECT_TRUE(UnreadableBundles::Names().empty());
}

TEST_F(PatcherTest, ACompleteUpdateRemovesLeftoverPartialBodies) {
    ServePlist("7");
    QXTest::PatchContent::Publish(content.Build("v7", 2, {}), site.Path());
    // The names cover the three kinds of leftover file and one in a subfolder, so a clean-up that
    // looked only at the top folder or at one ending would leave something behind.
    const std::vector<std::string> leftovers = {"gone.bundle.download", "gone.bundle.download.part", "gone.bundle.download.part.validator",
                                                "ui/old.bundle.download.part"};
    for (auto& l : leftovers) QXTest::PatchContent::Write(PatchFile(l), "partial");
    // This name has ".download" in the middle but does not end like a leftover. It must outlive
    // the clean-up, which therefore cannot delete on a mere substring.
    QXTest::PatchContent::Write(PatchFile("notes.download.txt"), "not ours");
    // A failed update keeps them for the resume.
    server->FailPath(BundleUrlPath(1), 500);
    ASSERT_EQ(RunPatch().back(), M::AssetBundleDownloadFailed);
    for (auto& l : leftovers) EXPECT_TRUE(fs::exists(PatchFile(l))) << l;
    server->ClearFaults();
    Restart();
    ASSERT_EQ(RunPatch().back(), M::UpToDate);
    for (auto& l : leftovers) EXPECT_FALSE(fs::exists(PatchFile(l))) << l;
    EXPECT_TRUE(fs::exists(PatchFile("notes.download.txt")));
    EXPECT_TRUE(fs::exists(PatchFile("b0.bundle")));
}

TEST_F(PatcherTest, AStalledBundleFailsItsRunAndIsResumedByTheNextStart) {
    // Set before Build(), which makes the bundles. The first one has to be larger than the 400 KB
    // after which the server stalls, so that a real remainder is left to resume.
    content.firstBundleBytes = 900 * 1024;
    ServePlist("7");
    QXTest::PatchContent::Publish(content.Build("v7", 3, {}), site.Path());
    const std::string big = BundleUrlPath(0);
    server->StallAfter(big, 400 * 1024);
    Restart();  // the settings are fresh after a restart: a short stall limit for this device
    QXGame::Config::PatchSetting::Instance().TransferStallSeconds = 2;
    // Both limits must be set after Restart() and before the run that is meant to hit them.
    QXGame::Config::PatchSetting::Instance().TransferStallBytesPerSecond = 0;
    auto msgs = RunPatch();
    EXPECT_EQ(msgs.back(), M::AssetBundleDownloadFailed);
    // Three data bundles plus the script, map and dependency bundles make 6, so 5 land and the
    // stalled one is missing. One slow bundle does not stop the others.
    EXPECT_EQ(patcher().DownloadedCount, patcher().UpdateCount() - 1);
    // The version is recorded only for a complete update. Moving it now would make the next start
    // take the device for up to date without b0.
    EXPECT_EQ(Patcher::GetLocalPatchVersion(), "0");
    EXPECT_TRUE(TableOnDisk().Get("b1.bundle"));  // what landed stays recorded
    EXPECT_FALSE(TableOnDisk().Get("b0.bundle"));

    server->ClearFaults();
    server->ResetCounts();
    Restart();
    msgs = RunPatch();
    EXPECT_EQ(msgs.back(), M::UpToDate);
    // The 5 bundles that landed are in the table, so the next start queues the stalled one alone.
    EXPECT_EQ(patcher().UpdateCount(), 1);
    EXPECT_EQ(server->RequestCount(big), 1);
    // 400 * 1024 is 409600 bytes held, at positions 0 to 409599, so the request starts at 409600.
    // A missing Range header would mean that the bundle was fetched again from the beginning.
    EXPECT_EQ(server->LastRequestHeader(big, "Range"), "bytes=" + std::to_string(400 * 1024) + "-");
    // substr(1) takes off the leading slash. Joined with the slash, the path would count as
    // absolute and replace the site folder instead of extending it.
    EXPECT_EQ(fs::file_size(PatchFile("b0.bundle")), fs::file_size(site.Path() / big.substr(1)));
}

// A version in the list is checked only when the run would use it. The same bad field is harmless
// for an unlisted device and ends the run for a listed one.
TEST_F(PatcherTest, PatchListVersionsTheRunDoesNotUseMayBeAnything) {
    Engine::Device::MutableFacts().deviceUniqueIdentifier = "tester-1";
    QXTest::PatchContent::Publish(content.Build("v7", 2, {}), site.Path());
    auto plist = [&](const std::string& whiteVersion, const std::string& checkVersion) {
        std::string p = QXTest::PatchContent::Plist(Base(), "7", "", "", "9.9.9", checkVersion);
        const std::string from = "<white_list_patch_version>20</white_list_patch_version>";
        // Relies on Plist() writing this element exactly as spelled in from. If that text changes,
        // find() returns npos and replace() throws, so the test stops instead of passing with an
        // unchanged list.
        p.replace(p.find(from), from.size(), "<white_list_patch_version>" + whiteVersion + "</white_list_patch_version>");
        return p;
    };
    struct Case {
        const char* name;
        std::string whiteList, whiteVersion, checkVersion;
        M last;
        std::string logLine;
    } cases[] = {
        {"unlisted, both empty", "[]", "", "", M::UpToDate, ""},
        {"unlisted, both words", "[]", "n/a", "soon", M::UpToDate, ""},
        {"listed, white-list version empty", "[\"tester-1\"]", "", "x", M::PListDownloadFailed, "plist文件解析失败，版本号不是数字：white_list_patch_version = "},
        {"listed, white-list version 7", "[\"tester-1\"]", "7", "", M::UpToDate, ""},
    };
    // The cases run in order on one device without a restart. Once the first has installed version
    // 7, the later successful ones find it already there.
    for (auto& c : cases) {
        Serve("pl/WhiteList.json", c.whiteList);
        Serve("pl/patch.plist", plist(c.whiteVersion, c.checkVersion));
        log->Clear();
        auto msgs = RunPatch();
        EXPECT_EQ(msgs.back(), c.last) << c.name;
        if (!c.logLine.empty()) {
            EXPECT_TRUE(log->ContainsExact(c.logLine)) << c.name;
        }
        // Skipped for the failing case, whose point is the message and the log line.
        if (c.last == M::UpToDate) {
            EXPECT_EQ(Patcher::GetLocalPatchVersion(), "7") << c.name;
        }
    }
}

TEST_F(PatcherTest, AnApplicationVersionWithASuffixIsANewPackageOnlyOnce) {
    Engine::Application::InternalState().version = "1.2.0-beta";
    ServePlist("7");
    QXTest::PatchContent::Publish(content.Build("v7", 2, {}), site.Path());
    ASSERT_EQ(RunPatch().back(), M::UpToDate);
    EXPECT_EQ(Engine::SettingsStore::GetString("LocalPackageVersion"), "1.2.0-beta");
    Restart();
    // Restart() goes through Prepare(), which sets the version back to 1.2.0, so the suffix has to
    // be put on again after each restart and before the run.
    Engine::Application::InternalState().version = "1.2.0-beta";
    int manifests = ManifestRequests();
    // The stored text and the running version both read 1.2.0-beta, so they count as equal and no
    // repair starts. If the suffix broke the comparison, each start would be a first start.
    EXPECT_EQ(RunPatch(), (std::vector<M>{M::PatchVersionUnChange, M::UpToDate}));
    EXPECT_FALSE(patcher().ResourceRepairing);
    EXPECT_EQ(ManifestRequests(), manifests);
    // The next build is new again.
    Restart();
    Engine::Application::InternalState().version = "1.2.1-beta";
    RunPatch();
    // The server is still at version 7, so the one extra manifest request comes from the new
    // package version alone.
    EXPECT_EQ(ManifestRequests(), manifests + 1);
    EXPECT_EQ(Engine::SettingsStore::GetString("LocalPackageVersion"), "1.2.1-beta");
}

// Missing parts count as zero, so 1.2 equals 1.2.0, and numbers decide before text, so 2.x is
// below 10.0. With equal numbers the remaining text decides: 1.2.0-beta is above 1.2.0, unlike the
// pre-release order of semantic versioning. The 20-digit pair exceeds 64 bits, so parts cannot be
// compared by converting them to ordinary integers.
TEST(VersionOrderTest, NumbersFirstThenTheRestAsText) {
    struct Case {
        const char* a;
        const char* b;
        int expected;
    } cases[] = {
        {"1.2", "1.2.0", 0},          {"1.10", "1.9", 1},           {"1.2.9", "1.2.10", -1},
        {"1.2.0-beta", "1.2.0-beta", 0}, {"1.2.0-beta", "1.2.0", 1}, {"1.2.1-beta", "1.2.0", 1},
        {"1.2.0-alpha", "1.2.0-beta", -1}, {"2.x", "10.0", -1},      {"", "0", 0},
        {"99999999999999999999.1", "99999999999999999998.9", 1},    {"1.2.", "1.2", 0},
        {"v1", "1", -1},
    };
    for (auto& c : cases) {
        EXPECT_EQ(VersionOrder::Compare(c.a, c.b), c.expected) << c.a << " vs " << c.b;
        // Swapping the two sides must flip the sign, and equal stays 0. This catches a comparison
        // that treats its left and right side differently.
        EXPECT_EQ(VersionOrder::Compare(c.b, c.a), -c.expected) << c.b << " vs " << c.a;
    }
}

TEST_F(PatcherTest, BundleNamesThatNeedEncodingAreFetchedAndStoredUnderTheirNames) {
    // Each special character would break a raw address in its own way: # would cut it off, ? would
    // start a query and % would start an escape. The slash is a real folder separator and must
    // stay.
    content.names = {"maps/map 1#x?y%z.bundle", "关卡.bundle"};
    ServePlist("7");
    QXTest::PatchContent::Publish(content.Build("v7", 3, {}), site.Path());
    EXPECT_EQ(RunPatch().back(), M::UpToDate);
    EXPECT_TRUE(fs::exists(PatchFile("maps/map 1#x?y%z.bundle")));
    EXPECT_TRUE(fs::exists(PatchFile("关卡.bundle")));
    // In the address the space becomes %20, # becomes %23, ? becomes %3F and % becomes %25, while
    // the file on disk keeps the plain name. The check stops at the underscore because a hash
    // follows.
    EXPECT_TRUE(log->Contains("Start Download Assetbundle " + Base() + "/debug/Android/AssetBundles/maps/map%201%23x%3Fy%25z_"));
    // Characters outside ASCII are encoded byte by byte from UTF-8: two characters of three bytes
    // each give six escapes.
    EXPECT_TRUE(log->Contains("/AssetBundles/%E5%85%B3%E5%8D%A1_"));
}

TEST_F(PatcherTest, AStaleEntryForABundleThePackageHoldsIsDropped) {
    ServePlist("7");
    QXTest::PatchContent::Publish(content.Build("v7", 3, {}), site.Path());
    ASSERT_EQ(RunPatch().back(), M::UpToDate);
    ASSERT_TRUE(TableOnDisk().Get("b1.bundle"));
    // A new package holds v8, which changed b1; the server publishes the same v8.
    auto v8 = content.Build("v8", 3, {1});
    // The package gets the same build that is published, so its b1 already matches the server's
    // manifest and the old table entry is the only thing that disagrees.
    QXTest::PatchContent::Install(v8, package.Path());
    QXTest::PatchContent::Publish(v8, site.Path());
    ServePlist("8");
    server->ResetCounts();
    Restart();
    EXPECT_EQ(RunPatch().back(), M::UpToDate);
    EXPECT_EQ(BundleRequests(1), 0);
    // The entry describes v7's b1, which is no longer wanted, so it must go even though nothing
    // was downloaded in its place. The entry for b0 stays, as its content is the same in both
    // versions.
    EXPECT_FALSE(TableOnDisk().Get("b1.bundle"));
    EXPECT_TRUE(TableOnDisk().Get("b0.bundle"));
}

TEST_F(PatcherTest, PlatformFolderAndTheHotfixAddressWithoutContentLine) {
    struct Case {
        Engine::RuntimePlatform platform;
        const char* folder;
    } cases[] = {{Engine::RuntimePlatform::IPhonePlayer, "IOS"},
                 {Engine::RuntimePlatform::WebGLPlayer, "WebGL"},
                 {Engine::RuntimePlatform::Android, "Android"},
                 {Engine::RuntimePlatform::LinuxPlayer, "Android"}};
    patcher().m_ResourceURL = {"http://cdn/a"};
    patcher().Checking = patcher().whiteCheck = false;
    for (auto& c : cases) {
        Engine::Application::InternalState().platform = c.platform;
        EXPECT_EQ(patcher().PatchURL(), std::string("http://cdn/a/debug/") + c.folder);
    }
    // The loop changed state that belongs to the whole application, so the platform is set
    // explicitly for the second half.
    Engine::Application::InternalState().platform = Engine::RuntimePlatform::LinuxPlayer;

    // A listed device in white-list hotfix mode, not a review package: the switch's
    // address is used as it stands.
    Engine::Device::MutableFacts().deviceUniqueIdentifier = "tester-1";
    Serve("pl/WhiteList.json", "[\"tester-1\"]");
    ServePlist("7", "<switch name=\"whiteList_Hotfix_Version\">30</switch><switch name=\"whiteList_Hotfix_Url\">http://hotfix/x</switch>");
    // CheckUpdate() alone is enough, as it fills in the flags and the address. The hotfix address
    // is never contacted for content.
    ASSERT_TRUE(Run(patcher().CheckUpdate([](bool, bool) {}, nullptr)));
    EXPECT_FALSE(patcher().Checking);
    EXPECT_TRUE(patcher().whiteCheck);
    // Compare the loop above: here there is no debug part between the address and the platform
    // folder.
    EXPECT_EQ(patcher().PatchURL(), "http://hotfix/x/Android");
}

}  // namespace
