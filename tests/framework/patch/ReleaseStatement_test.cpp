// The release statement against a real content server: what a manifest is for is
// checked, not only its bytes, and a refused one changes nothing.
#include "framework/patch/ReleaseStatement.h"

#include "engine/core/Debug.h"
#include "framework/common/Utils.h"
#include "framework/config/HotfixDllConfig.h"
#include "framework/patch/InstalledRelease.h"
#include "framework/patch/LocalPatchFiles.h"
#include "framework/patch/Patcher.h"
#include "framework/resource/ResourceManagerImp_AB.h"
#include "PatchContent.h"
#include "PatchRunFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <unistd.h>

using namespace QXGame::Patch;
using QXGame::Resource::ResourceManagerImp_AB;
namespace fs = std::filesystem;
using M = PatchMsg;

namespace {

// Maps each file's path relative to root to its full content, so comparing two snapshots shows a
// file that was added, removed or changed. Folders themselves are not recorded.
std::map<std::string, std::string> Snapshot(const fs::path& root) {
    std::map<std::string, std::string> files;
    for (auto& e : fs::recursive_directory_iterator(root))
        if (e.is_regular_file()) files[fs::relative(e.path(), root).generic_string()] = QXTest::PatchContent::Read(e.path());
    return files;
}

class ReleaseStatementTest : public QXTest::PatchRunFixture {
protected:
    std::string Base() const { return server->Url() + "/Ravenhold"; }
    void ServePlist(const std::string& patch) { Serve("pl/patch.plist", QXTest::PatchContent::Plist(Base(), patch)); }
    fs::path ServerFolder() const { return site.Path() / "Ravenhold/debug/Android"; }
    // The count keeps growing over a test, so callers note it before a run and compare the
    // difference afterwards.
    int ManifestRequests() const { return server->RequestCount("/Ravenhold/debug/Android/MasterManifest"); }
    // Drives both phases of a patch run into one message list. The bundle download starts only if
    // StartPatch ended with PatchUpdate; a refused manifest ends with another message and stops
    // after the first phase. Callers read back(), so a run has to report at least one message.
    std::vector<M> RunPatch(bool repair = false) {
        std::vector<M> msgs;
        auto record = [&](M m) { msgs.push_back(m); };
        EXPECT_TRUE(Run(Patcher::Instance().StartPatch(record, repair)));
        if (!msgs.empty() && msgs.back() == M::PatchUpdate) {
            EXPECT_TRUE(Run(Patcher::Instance().DownloadAssetBundles(host, record)));
        }
        return msgs;
    }
    // The device installs patch 2 (built after patch 1, so with a higher serial).
    void InstallPatch2() {
        // Build order matters: each build takes the next serial, so v1 carries 1 and v2 carries 2.
        // The replay case below names exactly these two numbers.
        v1 = content.Build("v1", 3, {0, 1});
        v2 = content.Build("v2", 3, {0, 1});
        QXTest::PatchContent::Publish(v2, site.Path());
        ServePlist("2");
        ASSERT_EQ(RunPatch().back(), M::UpToDate);
        ASSERT_EQ(Patcher::GetLocalPatchVersion(), "2");
    }
    // The MD5 of b0 tells which manifest is held in memory, because patch 1 and patch 2 carry a
    // different b0. The call needs a loaded manifest that lists the bundle; at() throws otherwise.
    std::string InstalledB0MD5() const { return ResourceManagerImp_AB::Instance()->Manifest()->AssetBundleMap.at("b0.bundle")->MD5; }

    fs::path v1, v2;
};

// One installation serves all the cases. Since a refused run must leave everything as it was, the
// same snapshot and MD5 are valid for each later case too.
TEST_F(ReleaseStatementTest, StatementsForAnotherRunAreRefusedAndChangeNothing) {
    InstallPatch2();
    const auto before = Snapshot(LocalPatchFiles::PatchFolder());
    const std::string installedMD5 = InstalledB0MD5();
    // A case pairs the version the plist announces with what the server then holds. publish is a
    // function and not ready content, because the cases write to the same site folder and each
    // must do so just before its own run.
    struct Case {
        const char* what;
        std::string plist;
        std::function<void()> publish;
        std::string reason;
    };
    // The first two cases show the order of the checks. Offered as patch 1, v1 matches the
    // announced version and fails only on its serial, 1 below 2. Offered as patch 3 it breaks both
    // rules, and the version mismatch is the one reported.
    std::vector<Case> cases = {
        {"the older patch 1 replayed as patch 1", "1", [&] { QXTest::PatchContent::Publish(v1, site.Path()); },
         "the statement's serial 1 is below the installed serial 2 (a replayed older release)"},
        {"the older patch 1 offered as patch 3", "3", [&] { QXTest::PatchContent::Publish(v1, site.Path()); },
         "the statement is for patch version 1, this run installs 3"},
        {"a statement for another version", "3",
         [&] {
             // Built after v2, so its serial is high enough and only the version, 4 against 3, can
             // be the cause of the refusal.
             auto v4 = content.Build("v4", 3, {0});
             QXTest::PatchContent::Publish(v4, site.Path());
         },
         "the statement is for patch version 4, this run installs 3"},
        {"the iPhone build under the Android folder", "3",
         [&] {
             // Version 3 is what the run asks for, so after the restatement only the platform
             // differs from the run.
             auto ios = content.Build("v3", 3, {0});
             content.Restate(ios, "3", "", "IOS");
             QXTest::PatchContent::Publish(ios, site.Path());
         },
         "the statement is for platform IOS, this run fetched Android"},
        {"a build for the release line under debug", "3",
         [&] {
             auto release = content.Build("v3", 3, {0}, true, "release");
             // The release tree is copied to the place where the run looks for debug files. The
             // paths on the server are then right, and only the folder named inside the statement
             // gives the mismatch away.
             fs::remove_all(site.Path() / "Ravenhold/debug");
             fs::create_directories(site.Path() / "Ravenhold/debug");
             fs::copy(release / "server/Ravenhold/release", site.Path() / "Ravenhold/debug", fs::copy_options::recursive);
         },
         "the statement is for /Ravenhold/release/Android/, the manifest came from /Ravenhold/debug/Android/"},
        {"a manifest that is not the statement's", "3",
         [&] {
             auto v3 = content.Build("v3", 3, {0});
             QXTest::PatchContent::Publish(v3, site.Path());
             // The statement of v3 stays in place while the manifest beside it becomes that of v1.
             // overwrite_existing is needed because Publish has already put a manifest there, and
             // copy_file would otherwise fail.
             fs::copy_file(v1 / "server/Ravenhold/debug/Android/MasterManifest", ServerFolder() / "MasterManifest",
                           fs::copy_options::overwrite_existing);
         },
         "the manifest's SHA-256 differs from the statement's"},
        {"no statement at all", "3",
         [&] {
             QXTest::PatchContent::Publish(content.Build("v3", 3, {0}), site.Path());
             fs::remove(ServerFolder() / "MasterManifest.sig");
         },
         "no release statement"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Content and plist are in place before Restart, so the run that follows meets only the
        // state of this case.
        c.publish();
        ServePlist(c.plist);
        Restart();
        auto msgs = RunPatch();
        EXPECT_EQ(msgs.back(), M::ManifestDownloadFailed);
        // No two cases share a reason, so a line logged by an earlier case cannot satisfy this
        // check.
        EXPECT_TRUE(log->Contains("MasterManifest signature check failed, " + Base() + "/debug/Android/MasterManifest: " + c.reason));
        // The refusal is checked in three places: the files on disk here, then the manifest in
        // memory, then the recorded patch version.
        EXPECT_EQ(Snapshot(LocalPatchFiles::PatchFolder()), before);
        // The back end still holds the installed manifest.
        EXPECT_EQ(InstalledB0MD5(), installedMD5);
        EXPECT_EQ(Patcher::GetLocalPatchVersion(), "2");
    }
}

// Shows that old content as such is not refused: what counts is the serial of the statement, and
// restating v1 gives it a new one.
TEST_F(ReleaseStatementTest, OperatorRepublicationWithAHigherSerialIsAccepted) {
    InstallPatch2();
    const std::string v2MD5 = InstalledB0MD5();
    // Rolling back: the content of patch 1 published again as patch 3 with a new serial.
    content.Restate(v1, "3");
    QXTest::PatchContent::Publish(v1, site.Path());
    ServePlist("3");
    Restart();
    // The first two messages come from StartPatch, and PatchUpdate makes RunPatch go on to the
    // download, which adds UpToDate.
    EXPECT_EQ(RunPatch(), (std::vector<M>{M::PatchVersionChange, M::PatchUpdate, M::UpToDate}));
    EXPECT_EQ(Patcher::GetLocalPatchVersion(), "3");
    EXPECT_NE(InstalledB0MD5(), v2MD5);
    // The installed statement is the one served, beside the very manifest bytes it vouches for.
    EXPECT_EQ(QXTest::PatchContent::Read(InstalledRelease::StatementFilePath()), QXTest::PatchContent::Read(ServerFolder() / "MasterManifest.sig"));
    EXPECT_EQ(QXTest::PatchContent::Read(LocalPatchFiles::ManifestFilePath()), QXTest::PatchContent::Read(ServerFolder() / "MasterManifest"));
    auto installed = InstalledRelease::ReadStatement();
    ASSERT_TRUE(installed);
    // content.serial is the serial given out last, here the one from the restatement of v1.
    EXPECT_EQ(installed->serial, content.serial);

    // The same statement again (a repair fetches it anew) is not a replay.
    Restart();
    int manifests = ManifestRequests();
    // The offered serial now equals the installed one. Only a lower serial counts as a replay, so
    // a repair can install the same release again.
    EXPECT_EQ(RunPatch(true).back(), M::UpToDate);
    EXPECT_EQ(ManifestRequests(), manifests + 1);
}

TEST_F(ReleaseStatementTest, AChangedInstalledManifestIsRefusedAndFetchedAgain) {
    InstallPatch2();
    // The published bytes are kept before the file is overwritten, for the comparison at the end.
    const std::string good = QXTest::PatchContent::Read(LocalPatchFiles::ManifestFilePath());
    const std::string v2MD5 = InstalledB0MD5();
    // Patch 1's manifest, itself well formed, put in place of the installed one.
    QXTest::PatchContent::Write(LocalPatchFiles::ManifestFilePath(), QXTest::PatchContent::Read(v1 / "server/Ravenhold/debug/Android/MasterManifest"));

    // The server unreachable: the changed manifest is not used and stays as it is.
    server->FailPath("/Ravenhold/debug/Android/MasterManifest", 503);
    Restart();
    // Taken after the manifest was replaced, so equality below means that the changed file itself
    // is still there, neither deleted nor rewritten without a replacement at hand.
    const auto before = Snapshot(LocalPatchFiles::PatchFolder());
    EXPECT_EQ(RunPatch().back(), M::ManifestDownloadFailed);
    EXPECT_TRUE(log->Contains("本地 MasterManifest 未通过发布声明校验，重新下载：the manifest's SHA-256 differs from the statement's"));
    EXPECT_EQ(Snapshot(LocalPatchFiles::PatchFolder()), before);
    // What the back end holds is not the changed manifest (patch 1 lists another b0).
    auto held = ResourceManagerImp_AB::Instance()->Manifest();
    // Hashing the bundle file of patch 1 gives the value its manifest would list for b0.
    const std::string v1MD5 = QXGame::Utils::GetFileHash((v1 / "package/StreamingAssets/AssetBundles/b0.bundle").string());
    // No manifest, a manifest without b0 and one with another MD5 are all accepted. The order of
    // the conditions matters: at() is reached only when the entry exists.
    EXPECT_TRUE(!held || !held->AssetBundleMap.count("b0.bundle") || held->AssetBundleMap.at("b0.bundle")->MD5 != v1MD5);

    // With the server back, it is fetched again and the folder holds the published bytes.
    server->ClearFaults();
    int manifests = ManifestRequests();
    Restart();
    // The plist still announces patch 2, the installed version, so it is the failed check of the
    // local manifest and not a version change that causes the new request.
    EXPECT_EQ(RunPatch().back(), M::UpToDate);
    EXPECT_EQ(ManifestRequests(), manifests + 1);
    EXPECT_EQ(QXTest::PatchContent::Read(LocalPatchFiles::ManifestFilePath()), good);
    EXPECT_EQ(InstalledB0MD5(), v2MD5);
}

}  // namespace
