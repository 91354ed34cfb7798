// Patch runs against nginx, the kind of server production content sits on: a whole
// update, and a bundle that stalls halfway through its body, fails its run, and is
// resumed from its partial bytes by the next start (nginx's ETag with Range/If-Range).
#include "engine/platform/Application.h"
#include "framework/config/PatchSetting.h"
#include "framework/patch/AssetBundleTask.h"
#include "framework/patch/LocalPatchFiles.h"
#include "framework/patch/Patcher.h"
#include "engine/net/HttpTransfer.h"
#include "framework/patch/PatchContent.h"
#include "framework/patch/PatchRunFixture.h"
#include "support/NginxServer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

using namespace QXGame::Patch;
namespace fs = std::filesystem;
using M = PatchMsg;

namespace {

constexpr uint64_t kBigBundle = 900 * 1024;
// nginx sends the first bytes of every response at full speed and the rest at a crawl
// below the stall floor: a whole big bundle stalls, its resumed remainder does not.
constexpr uint64_t kFastBytes = 512 * 1024;

class CdnNginxTest : public QXTest::PatchRunFixture {
protected:
    void SetUp() override {
        PatchRunFixture::SetUp();
        if (QXTest::NginxServer::Executable().empty()) GTEST_SKIP() << "nginx is not installed (scripts/setup.sh installs it)";
        cdn = std::make_unique<QXTest::NginxServer>(site.Path(), kFastBytes, 20);
        ASSERT_TRUE(cdn->Running()) << cdn->ErrorLog();
        QXGame::Config::PatchSetting::Instance().ResCDNBaseURL = cdn->Url();
    }
    void TearDown() override {
        cdn.reset();
        PatchRunFixture::TearDown();
    }
    void Prepare() override {
        PatchRunFixture::Prepare();
        auto& setting = QXGame::Config::PatchSetting::Instance();
        setting.TransferStallSeconds = 2;
        setting.TransferStallBytesPerSecond = 1000;
        if (cdn) setting.ResCDNBaseURL = cdn->Url();
    }
    void PublishOnCdn(const std::string& tag, const std::string& patch, std::vector<int> changed = {}) {
        QXTest::PatchContent::Publish(content.Build(tag, 4, changed), site.Path());
        Serve("pl/patch.plist", QXTest::PatchContent::Plist(cdn->Url("/Ravenhold"), patch));
    }
    std::vector<M> RunPatch() {
        std::vector<M> msgs;
        auto record = [&](M m) { msgs.push_back(m); };
        EXPECT_TRUE(Run(Patcher::Instance().StartPatch(record, false), 30));
        if (!msgs.empty() && msgs.back() == M::PatchUpdate) {
            EXPECT_TRUE(Run(Patcher::Instance().DownloadAssetBundles(host, record), 30));
        }
        return msgs;
    }
    static std::string PatchFile(const std::string& name) { return LocalPatchFiles::PatchFolder() + "/AssetBundles/" + name; }

    std::unique_ptr<QXTest::NginxServer> cdn;
};

TEST_F(CdnNginxTest, AnUpdateAndThenTheNextOne) {
    PublishOnCdn("v7", "7");
    EXPECT_EQ(RunPatch().back(), M::UpToDate);
    EXPECT_EQ(Patcher::GetLocalPatchVersion(), "7");
    EXPECT_GT(cdn->CountRequests("/Ravenhold/debug/Android/MasterManifest?nocache="), 0) << cdn->AccessLog();
    EXPECT_EQ(cdn->CountRequests("\"GET /Ravenhold/debug/Android/AssetBundles/b2_"), 1) << cdn->AccessLog();

    PublishOnCdn("v8", "8", {2});
    Restart();
    EXPECT_EQ(RunPatch().back(), M::UpToDate);
    EXPECT_EQ(Patcher::GetLocalPatchVersion(), "8");
    EXPECT_EQ(cdn->CountRequests("\"GET /Ravenhold/debug/Android/AssetBundles/b2_"), 2) << cdn->AccessLog();
    EXPECT_EQ(cdn->CountRequests("\"GET /Ravenhold/debug/Android/AssetBundles/b1_"), 1) << cdn->AccessLog();
}

TEST_F(CdnNginxTest, AStalledBundleFailsTheRunAndTheNextStartResumesIt) {
    content.firstBundleBytes = kBigBundle;
    PublishOnCdn("v7", "7");
    auto msgs = RunPatch();
    EXPECT_EQ(msgs.back(), M::AssetBundleDownloadFailed);
    EXPECT_EQ(Patcher::GetLocalPatchVersion(), "0");
    EXPECT_EQ(Patcher::Instance().DownloadedCount, Patcher::Instance().UpdateCount() - 1);
    const std::string staging = AssetBundleTask::StagingPath(PatchFile("b0.bundle"));
    const uint64_t kept = fs::file_size(Engine::HttpTransfer::PartPath(staging));
    EXPECT_GE(kept, kFastBytes - 4096);  // the fast part counts the response headers too
    EXPECT_LT(kept, kBigBundle);

    Restart();
    msgs = RunPatch();
    EXPECT_EQ(msgs.back(), M::UpToDate);
    EXPECT_EQ(Patcher::Instance().UpdateCount(), 1);
    EXPECT_EQ(Patcher::GetLocalPatchVersion(), "7");
    EXPECT_EQ(cdn->CountRequests("range=\"bytes=" + std::to_string(kept) + "-\""), 1) << cdn->AccessLog();
    EXPECT_EQ(cdn->CountRequests("206 "), 1) << cdn->AccessLog();
    EXPECT_FALSE(fs::exists(Engine::HttpTransfer::PartPath(staging)));
}

}  // namespace
