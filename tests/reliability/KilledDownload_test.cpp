// A start killed in the middle of a download: what a kill leaves on disk is taken while
// one bundle is still on its way, and the next start begins from exactly that.
#include "engine/platform/Application.h"
#include "engine/platform/Device.h"
#include "framework/common/Utils.h"
#include "framework/config/PatchSetting.h"
#include "framework/patch/LocalPatchFiles.h"
#include "framework/patch/Patcher.h"
#include "framework/resource/AssetBundleMD5.h"
#include "framework/resource/BinaryReader.h"
#include "framework/resource/ResourceManager.h"
#include "framework/patch/PatchContent.h"
#include "framework/patch/PatchRunFixture.h"
#include "engine/net/NetworkThread.h"
#include "engine/scene/GameObject.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <thread>

using namespace QXGame::Patch;
namespace fs = std::filesystem;
using M = PatchMsg;

namespace {

class KilledDownloadTest : public QXTest::PatchRunFixture {
protected:
    static QXGame::Resource::AssetBundleMD5 TableOnDisk() {
        std::ifstream in(LocalPatchFiles::MD5FilePath(), std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        QXGame::Resource::AssetBundleMD5 table;
        QXGame::Resource::BinaryReader reader(bytes);
        EXPECT_TRUE(table.Deserialize(reader));
        return table;
    }
    // Records run off the main thread. Two rounds of polls, each waiting out the record in
    // flight: the second round's record started after the last landing, and has finished.
    void StepUntilRecorded() {
        for (int round = 0; round < 2; ++round) {
            const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(150);
            StepInRealTime([&] { return std::chrono::steady_clock::now() >= until; }, 1);
            ASSERT_TRUE(StepInRealTime([] { return !LocalPatchFiles::MD5TableRecordInFlight(); }, 10));
        }
    }
    std::string Plist(const std::string& patch) const {
        std::string base = server->Url() + "/Ravenhold";
        return "<data><channel channel_name=\"Official\"><patch_version>" + patch + "</patch_version>"
               "<force_repair_patch_version>0</force_repair_patch_version><white_list_patch_version>8</white_list_patch_version>"
               "<check_patch_version>1</check_patch_version><app_version>1.0.0</app_version>"
               "<patch_url_list><url>" + base + "</url></patch_url_list><download_url>http://store/app</download_url>"
               "<check_app_version>9.9.9</check_app_version><check_patch_url_list><url>" + base + "</url></check_patch_url_list>"
               "</channel></data>";
    }

    // Holds the request for one path until released (or 30 s).
    std::shared_ptr<std::atomic<bool>> HoldBack(const std::string& path) {
        auto release = std::make_shared<std::atomic<bool>>(false);
        server->SetHook([path, release](const httplib::Request& request, httplib::Response&) {
            auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
            while (request.path == path && !*release && std::chrono::steady_clock::now() < end)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            return false;
        });
        return release;
    }
    std::vector<M> msgs;
    std::function<void(M)> record = [this](M m) { msgs.push_back(m); };
};

TEST_F(KilledDownloadTest, BundlesThatLandedBeforeTheKillAreKept) {
    QXTest::PatchContent::Publish(content.Build("v7", 6, {}), site.Path());
    Serve("pl/patch.plist", Plist("7"));
    // One bundle is held back until the kill has been taken.
    const std::string slow = BundleUrlPath(3);
    auto release = HoldBack(slow);
    ASSERT_TRUE(Run(Patcher::Instance().StartPatch(record, false)));
    ASSERT_EQ(msgs.back(), M::PatchUpdate);
    const int queued = Patcher::Instance().UpdateCount();
    auto download = host->StartCoroutine(Patcher::Instance().DownloadAssetBundles(host, record));
    ASSERT_TRUE(StepInRealTime([&] { return Patcher::Instance().DownloadedCount == queued - 1; }, 20));
    StepUntilRecorded();
    ASSERT_FALSE(download->IsDone());

    // The table on disk lists every landed bundle with the MD5 its file has, and not the slow one.
    auto table = TableOnDisk();
    EXPECT_EQ(static_cast<int>(table.Pairs().Pairs().size()), queued - 1);
    for (auto& [name, md5] : table.Pairs().Pairs()) {
        EXPECT_EQ(md5, QXGame::Utils::GetFileHash(LocalPatchFiles::PatchFolder() + "/AssetBundles/" + name)) << name;
    }
    EXPECT_FALSE(table.Get("b3.bundle"));

    // What the kill leaves; the running start then ends, as a killed one would not.
    const fs::path killed = data.Path() / "killed";
    fs::copy(LocalPatchFiles::PatchFolder(), killed, fs::copy_options::recursive);
    *release = true;
    ASSERT_TRUE(StepInRealTime([&] { return download->IsDone(); }, 20));
    EXPECT_EQ(msgs.back(), M::UpToDate);

    fs::remove_all(LocalPatchFiles::PatchFolder());
    fs::copy(killed, LocalPatchFiles::PatchFolder(), fs::copy_options::recursive);
    server->ResetCounts();
    Restart();
    msgs.clear();
    ASSERT_TRUE(Run(Patcher::Instance().StartPatch(record, false)));
    ASSERT_EQ(msgs.back(), M::PatchUpdate);
    EXPECT_EQ(Patcher::Instance().UpdateCount(), 1);
    ASSERT_TRUE(Run(Patcher::Instance().DownloadAssetBundles(host, record)));
    EXPECT_EQ(msgs.back(), M::UpToDate);
    EXPECT_EQ(server->RequestCount(slow), 1);
    EXPECT_EQ(server->RequestCount(BundleUrlPath(0)), 0);
    EXPECT_EQ(Patcher::GetLocalPatchVersion(), "7");
}

TEST_F(KilledDownloadTest, AnUpdateKilledHalfwayLeavesNoManifestAndNoEntryForWhatWasQueued) {
    QXTest::PatchContent::Publish(content.Build("v7", 6, {}), site.Path());
    Serve("pl/patch.plist", Plist("7"));
    ASSERT_TRUE(Run(Patcher::Instance().StartPatch(record, false)));
    ASSERT_TRUE(Run(Patcher::Instance().DownloadAssetBundles(host, record)));
    ASSERT_EQ(msgs.back(), M::UpToDate);
    ASSERT_TRUE(TableOnDisk().Get("b3.bundle"));

    QXTest::PatchContent::Publish(content.Build("v8", 6, {1, 3}), site.Path());
    Serve("pl/patch.plist", Plist("8"));
    auto release = HoldBack(BundleUrlPath(3));
    Restart();
    ASSERT_TRUE(Run(Patcher::Instance().StartPatch(record, false)));
    ASSERT_EQ(msgs.back(), M::PatchUpdate);
    const int queued = Patcher::Instance().UpdateCount();  // b1, b3 and what depends on the content
    auto download = host->StartCoroutine(Patcher::Instance().DownloadAssetBundles(host, record));
    ASSERT_TRUE(StepInRealTime([&] { return Patcher::Instance().DownloadedCount == queued - 1; }, 20));
    StepUntilRecorded();

    // The old manifest is gone, so the next start cannot take the mixed folder for v7,
    // and the old b3's entry went before its file started to change.
    const fs::path killed = data.Path() / "killed";
    fs::copy(LocalPatchFiles::PatchFolder(), killed, fs::copy_options::recursive);
    EXPECT_FALSE(fs::exists(killed / "MasterManifest"));
    auto table = TableOnDisk();
    EXPECT_FALSE(table.Get("b3.bundle"));
    ASSERT_TRUE(table.Get("b1.bundle"));
    EXPECT_EQ(*table.Get("b1.bundle"), QXGame::Utils::GetFileHash(LocalPatchFiles::PatchFolder() + "/AssetBundles/b1.bundle"));
    *release = true;
    ASSERT_TRUE(StepInRealTime([&] { return download->IsDone(); }, 20));

    fs::remove_all(LocalPatchFiles::PatchFolder());
    fs::copy(killed, LocalPatchFiles::PatchFolder(), fs::copy_options::recursive);
    Restart();
    msgs.clear();
    ASSERT_TRUE(Run(Patcher::Instance().StartPatch(record, false)));
    ASSERT_EQ(msgs.back(), M::PatchUpdate);
    EXPECT_EQ(Patcher::Instance().UpdateCount(), 1);
    ASSERT_TRUE(Run(Patcher::Instance().DownloadAssetBundles(host, record)));
    EXPECT_EQ(msgs.back(), M::UpToDate);
    EXPECT_EQ(Patcher::GetLocalPatchVersion(), "8");
}

// A reload mid-download destroys the host of the download's routines: their transfers
// end with them, and nothing lands in the patch folder afterwards.
TEST_F(KilledDownloadTest, DestroyingTheHostStopsEveryTransferOfTheRun) {
    QXTest::PatchContent::Publish(content.Build("v7", 6, {}), site.Path());
    Serve("pl/patch.plist", Plist("7"));
    const std::string slow = BundleUrlPath(3);
    auto release = HoldBack(slow);
    ASSERT_TRUE(Run(Patcher::Instance().StartPatch(record, false)));
    ASSERT_EQ(msgs.back(), M::PatchUpdate);
    const int queued = Patcher::Instance().UpdateCount();
    auto screen = Engine::GameObject::Create("start screen");
    auto screenHost = screen->AddComponent<Engine::ScriptComponent>();
    screenHost->StartCoroutine(Patcher::Instance().DownloadAssetBundles(screenHost, record));
    ASSERT_TRUE(StepInRealTime([&] { return Patcher::Instance().DownloadedCount == queued - 1; }, 20));
    ASSERT_GE(Engine::NetworkThread::Instance().ActiveCount(), 1u);

    Engine::Object::DestroyImmediate(screen);
    EXPECT_TRUE(StepInRealTime([] { return Engine::NetworkThread::Instance().ActiveCount() == 0; }, 3));
    *release = true;
    for (int i = 0; i < 20; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        player->Step(1.0 / 60.0);
    }
    const std::string bundles = LocalPatchFiles::PatchFolder() + "/AssetBundles/";
    EXPECT_FALSE(fs::exists(bundles + "b3.bundle"));
    EXPECT_FALSE(fs::exists(bundles + "b3.bundle.download"));
    EXPECT_EQ(msgs.back(), M::PatchUpdate);  // the run ended without an outcome of its own
    EXPECT_EQ(Patcher::GetLocalPatchVersion(), "0");
}

}  // namespace
