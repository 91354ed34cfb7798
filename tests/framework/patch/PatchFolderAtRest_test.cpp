// The patch folder between and during runs: names prepared by someone else receive
// nothing, and code bundles changed at rest are fetched again.
#include "framework/config/HotfixDllConfig.h"
#include "framework/patch/LocalPatchFiles.h"
#include "framework/patch/Patcher.h"
#include "framework/common/Utils.h"
#include "framework/resource/AssetBundleMD5.h"
#include "framework/resource/BinaryReader.h"
#include "PatchContent.h"
#include "PatchRunFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

using namespace QXGame::Patch;
namespace fs = std::filesystem;
using M = PatchMsg;

namespace {

class PatchFolderAtRestTest : public QXTest::PatchRunFixture {
protected:
    std::vector<M> RunPatch() {
        std::vector<M> msgs;
        auto record = [&](M m) { msgs.push_back(m); };
        EXPECT_TRUE(Run(Patcher::Instance().StartPatch(record, false)));
        if (!msgs.empty() && msgs.back() == M::PatchUpdate) {
            EXPECT_TRUE(Run(Patcher::Instance().DownloadAssetBundles(host, record)));
        }
        return msgs;
    }
    void ServePlist(const std::string& patch) { Serve("pl/patch.plist", QXTest::PatchContent::Plist(server->Url() + "/Ravenhold", patch)); }
    static std::string PatchFile(const std::string& name) { return LocalPatchFiles::PatchFolder() + "/AssetBundles/" + name; }
};

TEST_F(PatchFolderAtRestTest, PlantedLinksReceiveNothing) {
    ServePlist("7");
    QXTest::PatchContent::Publish(content.Build("v7", 3, {}), site.Path());
    fs::create_directories(LocalPatchFiles::PatchFolder() + "/AssetBundles");
    QXTest::TempDir outside;
    // Every name the run writes through: partial and staged bundle bodies, the validator,
    // the temporary files of the table, version, statement and manifest. Half the links
    // point at an existing file, half at a name that does not exist yet.
    const std::vector<std::string> names = {PatchFile("b0.bundle.download.part"),
                                            PatchFile("b1.bundle.download"),
                                            PatchFile("b2.bundle.download.part"),
                                            LocalPatchFiles::MD5FilePath() + ".tmp",
                                            LocalPatchFiles::VersionFilePath() + ".tmp",
                                            LocalPatchFiles::ManifestFilePath() + ".sig.tmp",
                                            LocalPatchFiles::ManifestFilePath() + ".tmp"};
    std::vector<fs::path> targets;
    for (size_t i = 0; i < names.size(); ++i) {
        fs::path target = outside.Path() / ("victim" + std::to_string(i));
        if (i % 2 == 0) outside.Write(target.filename().string(), "untouched");
        fs::create_symlink(target, names[i]);
        targets.push_back(target);
    }
    EXPECT_EQ(RunPatch().back(), M::UpToDate);
    for (size_t i = 0; i < targets.size(); ++i) {
        SCOPED_TRACE(names[i]);
        if (i % 2 == 0) EXPECT_EQ(QXTest::PatchContent::Read(targets[i]), "untouched");
        else EXPECT_FALSE(fs::exists(targets[i]));
    }
    // The run itself went through: the files are real files with the published bytes.
    for (const char* b : {"b0.bundle", "b1.bundle", "b2.bundle"}) {
        EXPECT_FALSE(fs::is_symlink(PatchFile(b))) << b;
        EXPECT_EQ(QXGame::Utils::GetFileHash(PatchFile(b)),
                  QXGame::Utils::GetFileHash((site.Path() / BundleUrlPath(std::string(b)[1] - '0').substr(1)).string()))
            << b;
    }
}

TEST_F(PatchFolderAtRestTest, ACodeBundleChangedAtRestIsFetchedAgainByTheNextStart) {
    ServePlist("7");
    QXTest::PatchContent::Publish(content.Build("v7", 3, {}), site.Path());
    ASSERT_EQ(RunPatch().back(), M::UpToDate);
    const std::string good = QXTest::PatchContent::Read(PatchFile("b1.bundle"));
    std::string swapped = good;
    swapped[swapped.size() / 2] ^= 0x01;  // same size: only the hash tells
    QXTest::PatchContent::Write(PatchFile("b1.bundle"), swapped);

    server->ResetCounts();
    Restart();
    QXGame::HotfixDllConfig::Instance().hotfixDllList = {"B1"};
    auto msgs = RunPatch();
    EXPECT_EQ(msgs, (std::vector<M>{M::PatchVersionUnChange, M::PatchUpdate, M::UpToDate}));
    EXPECT_TRUE(log->Contains("代码资源包与 MasterManifest 不符，重新下载：b1.bundle"));
    EXPECT_EQ(server->RequestCount(BundleUrlPath(1)), 1);
    EXPECT_EQ(server->RequestCount(BundleUrlPath(0)) + server->RequestCount(BundleUrlPath(2)), 0);
    EXPECT_EQ(QXTest::PatchContent::Read(PatchFile("b1.bundle")), good);
}

}  // namespace

namespace {

TEST_F(PatchFolderAtRestTest, TableRecordsLandInTheOrderTheyWereMade) {
    // A record off the main thread is still syncing when the next table is written on it:
    // the later table must be the one that stays.
    fs::create_directories(LocalPatchFiles::PatchFolder() + "/AssetBundles");
    QXGame::Utils::SaveToFile(PatchFile("x.bundle"), "bytes");
    for (int attempt = 0; attempt < 5; ++attempt) {
        QXGame::Resource::AssetBundleMD5 earlier, later;
        earlier.Set("x.bundle", "earlier-" + std::to_string(attempt));
        later.Set("x.bundle", "later-" + std::to_string(attempt));
        LocalPatchFiles::NoteRenamedInto(PatchFile("x.bundle"));
        ASSERT_TRUE(LocalPatchFiles::StartMD5TableRecord(earlier));
        ASSERT_TRUE(LocalPatchFiles::WriteMD5Table(later));
        EXPECT_FALSE(LocalPatchFiles::MD5TableRecordInFlight());
        std::ifstream in(LocalPatchFiles::MD5FilePath(), std::ios::binary);
        QXGame::Resource::BinaryReader reader(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));
        QXGame::Resource::AssetBundleMD5 onDisk;
        ASSERT_TRUE(onDisk.Deserialize(reader));
        EXPECT_EQ(onDisk.Get("x.bundle"), later.Get("x.bundle"));
    }
}

}  // namespace
