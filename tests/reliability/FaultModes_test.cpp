// Every request kind of a patch run under every fault the network can produce: the run
// ends with its documented message, nothing wrong is recorded, and the next run with a
// healthy server recovers by itself.
#include "engine/core/JsonLimits.h"
#include "engine/net/WebRequest.h"
#include "engine/platform/Application.h"
#include "engine/platform/Device.h"
#include "engine/platform/SettingsStore.h"
#include "framework/config/PatchSetting.h"
#include "framework/patch/LocalPatchFiles.h"
#include "framework/patch/Patcher.h"
#include "framework/patch/ServerList.h"
#include "framework/resource/AssetBundleMD5.h"
#include "framework/resource/BinaryReader.h"
#include "framework/resource/ResourceManager.h"
#include "framework/common/Utils.h"
#include "framework/patch/RemoteDocument.h"
#include "framework/patch/PatchContent.h"
#include "framework/patch/PatchRunFixture.h"
#include "support/ResetServer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>

using namespace QXGame::Patch;
namespace fs = std::filesystem;
using M = PatchMsg;

namespace {

// One fault as the server applies it to one path.
struct FaultMode {
    // Added to the failure messages, since each test runs all modes in one loop.
    const char* name;
    // `size` is the length of the document served at `path`, `limit` what the reader accepts.
    std::function<void(QXTest::TestHttpServer&, const std::string& path, uint64_t limit, uint64_t size)> apply;
};

const std::vector<FaultMode>& Modes() {
    // Cutting and stalling at half the size lets a real part of the body arrive first. The
    // oversized body is just one byte over the limit, so it tests the boundary itself. Each entry
    // takes the same four arguments and ignores those it does not need.
    static const std::vector<FaultMode> modes = {
        {"404", [](auto& s, auto& p, uint64_t, uint64_t) { s.FailPath(p, 404); }},
        {"500", [](auto& s, auto& p, uint64_t, uint64_t) { s.FailPath(p, 500); }},
        {"dropped after the headers", [](auto& s, auto& p, uint64_t, uint64_t) { s.CutAfter(p, 0); }},
        {"body cut short", [](auto& s, auto& p, uint64_t, uint64_t size) { s.CutAfter(p, size / 2); }},
        {"body stalls", [](auto& s, auto& p, uint64_t, uint64_t size) { s.StallAfter(p, size / 2); }},
        {"wrong bytes", [](auto& s, auto& p, uint64_t, uint64_t) { s.ReplaceBody(p, "\x7f garbage that is no document \x01\x02"); }},
        {"larger than the limit", [](auto& s, auto& p, uint64_t limit, uint64_t) { s.ReplaceBody(p, std::string(limit + 1, '[')); }},
    };
    return modes;
}

// Ordinary devices are offered `patch`, while white-listed ones are offered the fixed version 8.
// Both address lists hold the same `base`, so one server answers for either kind of device.
std::string Plist(const std::string& base, const std::string& patch) {
    return "<data><channel channel_name=\"Official\"><patch_version>" + patch + "</patch_version>"
           "<force_repair_patch_version>0</force_repair_patch_version><white_list_patch_version>8</white_list_patch_version>"
           "<check_patch_version>1</check_patch_version><app_version>1.0.0</app_version>"
           "<patch_url_list><url>" + base + "</url></patch_url_list><download_url>http://store/app</download_url>"
           "<check_app_version>9.9.9</check_app_version><check_patch_url_list><url>" + base + "</url></check_patch_url_list>"
           "</channel></data>";
}

// A missing file gives an empty string, as the stream simply fails to open. The snapshots below
// rely on this for a device that has recorded nothing yet.
std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The tests share one cycle: set up a device, apply a fault, run the patch, compare what was
// recorded, then clear the fault, restart and run again. The server and its published site outlive
// the simulated device, so a test that changes what is published must put it back before the next
// mode.
class FaultModesTest : public QXTest::PatchRunFixture {
protected:
    // Every start, the same device.
    void Prepare() override {
        // The same identifier is the only entry of the white list served below, so the device
        // counts as listed as soon as that list can be read.
        Engine::Device::MutableFacts().deviceUniqueIdentifier = "tester-1";
        PatchRunFixture::Prepare();
        // A request that receives nothing ends after two seconds here, not after half a
        // minute; a busy machine may be slow, so no floor rate.
        QXGame::Config::PatchSetting::Instance().TransferStallSeconds = 2;
        QXGame::Config::PatchSetting::Instance().TransferStallBytesPerSecond = 0;
    }
    // A device that never ran: no patch folder, no stored settings.
    void FreshDevice() {
        // The old player goes first, so that it is no longer using the folder when the folder is
        // deleted.
        player.reset();
        fs::remove_all(data.Path());
        fs::create_directories(data.Path());
        Engine::PlayerOptions opts;
        opts.packagePath = package.Str();
        opts.persistentDataPath = (data.Path() / "persistent").string();
        player = std::make_unique<Engine::Player>(opts);
        // The new player has to be pointed at the test server and given the short stall time again
        // before anything runs.
        PointAtServer();
        Prepare();
    }
    std::string Base() const { return server->Url() + "/Ravenhold"; }
    // The leading slash is dropped because joining an absolute path would replace the site folder
    // instead of extending it. The size is read from disk and `file_size` throws for a missing
    // file, so the document must be published before a fault is applied to it.
    uint64_t SizeOf(const std::string& urlPath) const { return fs::file_size(site.Path() / urlPath.substr(1)); }
    void Apply(const FaultMode& mode, const std::string& urlPath, uint64_t limit) { mode.apply(*server, urlPath, limit, SizeOf(urlPath)); }
    // `changed` lists the bundles whose content differs in this build, so an update to it has
    // something to download. The build's path is kept for `Republish`.
    void PublishVersion(const std::string& tag, const std::string& patch, std::vector<int> changed = {}) {
        published = content.Build(tag, 4, changed);
        QXTest::PatchContent::Publish(published, site.Path());
        Serve("pl/patch.plist", Plist(Base(), patch));
    }
    // The last published build made again, as the operator would, for `version` with a new serial.
    void Republish(const std::string& version) {
        // Changes the kept build in place and copies it to the site again. The patch list is not
        // rewritten, so it goes on offering the versions it already named.
        content.Restate(published, version);
        QXTest::PatchContent::Publish(published, site.Path());
    }
    fs::path published;
    // Plays a whole run and returns its messages in order. The bundle download starts only if the
    // first stage ends with `PatchUpdate`, and it adds to the same list, so the last message is
    // the outcome of the run whichever stage ended it.
    std::vector<M> RunPatch(bool repair = false) {
        std::vector<M> msgs;
        auto record = [&](M m) { msgs.push_back(m); };
        EXPECT_TRUE(Run(Patcher::Instance().StartPatch(record, repair), 30));
        if (!msgs.empty() && msgs.back() == M::PatchUpdate) {
            EXPECT_TRUE(Run(Patcher::Instance().DownloadAssetBundles(host, record), 30));
        }
        return msgs;
    }
    // Every bundle the patch folder's table records is there with exactly the recorded MD5.
    void ExpectTableHonest(const std::string& context) {
        std::string table = ReadAll(LocalPatchFiles::MD5FilePath());
        // No table means nothing is recorded, so there is nothing to contradict. This is the
        // normal state when a run on a fresh device failed early.
        if (table.empty()) return;
        QXGame::Resource::AssetBundleMD5 md5;
        QXGame::Resource::BinaryReader reader(table);
        ASSERT_TRUE(md5.Deserialize(reader)) << context;
        // Goes from the table to the files only: a bundle on disk that the table does not record
        // goes unnoticed here.
        for (auto& [name, recorded] : md5.Pairs().Pairs()) {
            const std::string file = LocalPatchFiles::PatchFolder() + "/AssetBundles/" + name;
            EXPECT_TRUE(fs::exists(file)) << context << " " << name;
            EXPECT_EQ(recorded, QXGame::Utils::GetFileHash(file)) << context << " " << name;
        }
    }
    // Nothing of an update is recorded: the version, the manifest and the table are as before.
    struct Snapshot {
        // The raw contents of the three files, so that even a rewrite with a different order or
        // serial counts as a change.
        std::string version, manifest, table;
    };
    static Snapshot Take() {
        return {ReadAll(LocalPatchFiles::VersionFilePath()), ReadAll(LocalPatchFiles::ManifestFilePath()), ReadAll(LocalPatchFiles::MD5FilePath())};
    }
    static void ExpectUnchanged(const Snapshot& before, const std::string& context) {
        Snapshot now = Take();
        EXPECT_EQ(now.version, before.version) << context;
        EXPECT_EQ(now.manifest, before.manifest) << context;
        EXPECT_EQ(now.table, before.table) << context;
    }

};

TEST_F(FaultModesTest, PatchListFaultsEndWithPListDownloadFailedAndRecordNothing) {
    PublishVersion("v7", "7");
    for (auto& mode : Modes()) {
        FreshDevice();
        server->ClearFaults();
        Apply(mode, Path("pl/patch.plist"), RemoteDocument::MaxListBytes);
        Snapshot before = Take();
        // Compares the whole list, not only its end: the failure must be the single message, with
        // no later stage started.
        EXPECT_EQ(RunPatch(), std::vector<M>{M::PListDownloadFailed}) << mode.name;
        ExpectUnchanged(before, mode.name);
        server->ClearFaults();
        // The recovery run happens on the same device data after a restart, which shows that the
        // failed run left nothing behind that blocks the next one.
        Restart();
        EXPECT_EQ(RunPatch().back(), M::UpToDate) << mode.name;
        EXPECT_EQ(Patcher::GetLocalPatchVersion(), "7") << mode.name;
        ExpectTableHonest(mode.name);
    }
}

TEST_F(FaultModesTest, WhiteListFaultsTreatTheDeviceAsUnlisted) {
    PublishVersion("v7", "7");
    Serve("pl/WhiteList.json", "[\"tester-1\"]");
    for (auto& mode : Modes()) {
        FreshDevice();
        server->ClearFaults();
        Apply(mode, Path("pl/WhiteList.json"), RemoteDocument::MaxListBytes);
        // Unlike the patch list, this document is optional: the update still completes, with the
        // version meant for ordinary devices.
        EXPECT_EQ(RunPatch().back(), M::UpToDate) << mode.name;
        EXPECT_FALSE(Patcher::Instance().whiteListDevice) << mode.name;
        EXPECT_EQ(Patcher::GetLocalPatchVersion(), "7") << mode.name;
        server->ClearFaults();
        // The listed device's version is published for it: a release names its version.
        Republish("8");
        Restart();
        RunPatch();
        EXPECT_TRUE(Patcher::Instance().whiteListDevice) << mode.name;
        // With the list readable, the same device moves on from 7 to 8, the patch list's
        // white-list version.
        EXPECT_EQ(Patcher::GetLocalPatchVersion(), "8") << mode.name;
        // The next mode begins with an ordinary device again, which needs the release to name
        // version 7.
        Republish("7");
        ExpectTableHonest(mode.name);
    }
}

TEST_F(FaultModesTest, SpecialRepairFaultsSkipTheRepairAndKeepTheStoredEntry) {
    PublishVersion("v7", "7");
    Serve("pl/SpecialRepair.json", R"([{"version":4,"resList":["b1.bundle"]}])");
    for (auto& mode : Modes()) {
        FreshDevice();
        server->ClearFaults();
        // A full installation first, so that `b2` is already present and a later request for it
        // can come only from the repair.
        ASSERT_EQ(RunPatch().back(), M::UpToDate) << mode.name;
        Engine::SettingsStore::SetInt("LocalSpecialRepairVersion", 4);
        // Saved before the restart so that the new player finds 4 as its stored entry.
        Engine::SettingsStore::Save();
        Restart();
        // Entry 5 is new; under the fault it is not seen and the stored 4 stays.
        Serve("pl/SpecialRepair.json", R"([{"version":4,"resList":["b1.bundle"]},{"version":5,"resList":["b2.bundle"]}])");
        // Applied after the new list is served, because the cut and stall points come from the
        // size of the file now on disk.
        Apply(mode, Path("pl/SpecialRepair.json"), RemoteDocument::MaxListBytes);
        server->ResetCounts();
        EXPECT_EQ(RunPatch().back(), M::UpToDate) << mode.name;
        EXPECT_EQ(Engine::SettingsStore::GetInt("LocalSpecialRepairVersion"), 4) << mode.name;
        EXPECT_EQ(server->RequestCount(BundleUrlPath(2)), 0) << mode.name;
        server->ClearFaults();
        Restart();
        EXPECT_EQ(RunPatch().back(), M::UpToDate) << mode.name;
        // The counts were last reset before the faulty run, so this 1 covers both runs: none under
        // the fault, one after it.
        EXPECT_EQ(server->RequestCount(BundleUrlPath(2)), 1) << mode.name;
        EXPECT_EQ(Engine::SettingsStore::GetInt("LocalSpecialRepairVersion"), 5) << mode.name;
        // Back to entry 4 alone, so that the next mode's installation does not meet entry 5 early.
        Serve("pl/SpecialRepair.json", R"([{"version":4,"resList":["b1.bundle"]}])");
    }
}

TEST_F(FaultModesTest, ServerListFaultsReportFailureAndKeepThePreviousList) {
    site.Write("servers.xml",
               "<data><maintain><flag>true</flag><msg>back at 10:00</msg></maintain><server_list>"
               "<server name=\"s1\"><host>h1</host><port>8001</port><status>1</status><notice_url>n1</notice_url></server>"
               "</server_list></data>");
    for (auto& mode : Modes()) {
        server->ClearFaults();
        // A new list for each mode, so the values checked after the fault can come only from the
        // good download just before it.
        ServerList list(server->Url("/servers.xml"));
        bool read = false;
        ASSERT_TRUE(Run(list.Download([&](bool ok) { read = ok; })));
        ASSERT_TRUE(read);
        Apply(mode, "/servers.xml", RemoteDocument::MaxListBytes);
        // Starts as true so that the check below passes only if the callback really ran and
        // reported failure.
        bool again = true;
        ASSERT_TRUE(Run(list.Download([&](bool ok) { again = ok; })));
        EXPECT_FALSE(again) << mode.name;
        EXPECT_TRUE(list.Flag()) << mode.name;
        EXPECT_EQ(list.Msg(), "back at 10:00") << mode.name;
        ASSERT_NE(list.GetServerInfo("s1"), nullptr) << mode.name;
    }
}

TEST_F(FaultModesTest, ManifestFaultsEndWithManifestDownloadFailedAndRecordNothing) {
    PublishVersion("v7", "7");
    std::string manifest = "/Ravenhold/debug/Android/MasterManifest";
    for (auto& mode : Modes()) {
        FreshDevice();
        // Version 7 is installed first, so the snapshot holds real files and the comparison would
        // notice one being emptied as well as overwritten.
        ASSERT_EQ(RunPatch().back(), M::UpToDate);
        PublishVersion("v8", "8", {0});
        Restart();
        server->ClearFaults();
        Apply(mode, manifest, RemoteDocument::MaxManifestBytes);
        Snapshot before = Take();
        auto msgs = RunPatch();
        EXPECT_EQ(msgs.back(), M::ManifestDownloadFailed) << mode.name;
        ExpectUnchanged(before, mode.name);
        EXPECT_EQ(Patcher::GetLocalPatchVersion(), "7") << mode.name;
        server->ClearFaults();
        Restart();
        EXPECT_EQ(RunPatch().back(), M::UpToDate) << mode.name;
        EXPECT_EQ(Patcher::GetLocalPatchVersion(), "8") << mode.name;
        ExpectTableHonest(mode.name);
        // The next mode installs from scratch and expects to begin with version 7.
        PublishVersion("v7", "7");
    }
}

TEST_F(FaultModesTest, BundleFaultsFailTheTaskRecordNoWrongMd5AndTheNextRunFetchesOnlyThem) {
    PublishVersion("v7", "7");
    for (auto& mode : Modes()) {
        FreshDevice();
        server->ClearFaults();
        std::string failing = BundleUrlPath(2);
        // An empty path would make `SizeOf` throw when it strips the leading slash.
        ASSERT_FALSE(failing.empty());
        Apply(mode, failing, SizeOf(failing));  // the manifest gives the bundle's size
        Snapshot before = Take();
        auto msgs = RunPatch();
        EXPECT_EQ(msgs.back(), M::AssetBundleDownloadFailed) << mode.name;
        // The version is recorded only when the whole update is complete, so one failed bundle
        // leaves the fresh device at 0.
        EXPECT_EQ(Patcher::GetLocalPatchVersion(), "0") << mode.name;
        EXPECT_FALSE(fs::exists(LocalPatchFiles::PatchFolder() + "/AssetBundles/b2.bundle")) << mode.name;
        // The other bundles may already be in the table; what matters is that each entry matches
        // its file.
        ExpectTableHonest(mode.name);
        (void)before;
        server->ClearFaults();
        server->ResetCounts();
        Restart();
        EXPECT_EQ(RunPatch().back(), M::UpToDate) << mode.name;
        // Only the failed bundle is left to fetch, so the good downloads of the failed run were
        // kept and recognised.
        EXPECT_EQ(Patcher::Instance().UpdateCount(), 1) << mode.name;
        EXPECT_EQ(server->RequestCount(failing), 1) << mode.name;
        EXPECT_EQ(Patcher::GetLocalPatchVersion(), "7") << mode.name;
        ExpectTableHonest(mode.name);
    }
}

// A connection reset by the peer (not a polite HTTP answer) on every resource address.
TEST_F(FaultModesTest, ResetConnectionsOnTheResourceAddressFailTheManifest) {
    // Only the resource address in the patch list leads here; the list itself still comes from the
    // healthy server, so the run gets as far as the manifest.
    QXTest::ResetServer reset;
    PublishVersion("v7", "7");
    Serve("pl/patch.plist", Plist(reset.Url("/Ravenhold"), "7"));
    Snapshot before = Take();
    EXPECT_EQ(RunPatch().back(), M::ManifestDownloadFailed);
    // Shows that the failure came from the resetting server and not from an earlier step that
    // never reached it.
    EXPECT_GT(reset.Connections(), 0);
    ExpectUnchanged(before, "reset");
    Serve("pl/patch.plist", Plist(Base(), "7"));
    Restart();
    EXPECT_EQ(RunPatch().back(), M::UpToDate);
}

TEST_F(FaultModesTest, ResetConnectionsOnTheListAddressFailThePatchList) {
    QXTest::ResetServer reset;
    // This setting is the address the patch list is read from, so the run fails at its first
    // required document.
    QXGame::Config::PatchSetting::Instance().ResCDNBaseURL = reset.Url();
    EXPECT_EQ(RunPatch(), std::vector<M>{M::PListDownloadFailed});
}

// A body that stalls past the request's time-out ends as an error, not a hang.
TEST_F(FaultModesTest, StalledBodiesEndAtTheTimeOut) {
    site.Write("slow.txt", "late");
    // The answer comes after 2.5 seconds and the request gives up after 1. The limit of 2.4
    // seconds at the end lies between them, so a request ended by the late answer would fail the
    // test.
    server->Delay("/slow.txt", 2500);
    auto request = Engine::WebRequest::Get(server->Url("/slow.txt"));
    request->SetTimeout(1);
    request->SendWebRequest();
    auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(player->StepUntil([&] {
        // The short sleep lets real time pass between steps; without it the steps could be used up
        // before the time-out is due.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        return request->IsDone();
    }, 5000));
    EXPECT_FALSE(request->GetError().empty());
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 2.4);
}

}  // namespace
