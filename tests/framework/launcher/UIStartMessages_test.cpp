/*
 * Drives the start screen by hand through the messages of a patch run and checks its texts,
 * dialogs and flags. Boot brings up a debug package whose start screen is waiting, and hands that
 * screen to the test. OnRecvMsg only notes a message; the next player step acts on it, so the
 * usual pattern is send, step, check. The patcher, the resource manager and the debug flag outlive
 * a player, so tests that change them put them back. The last two tests render the screen and
 * count pixels.
 */
#include "engine/platform/Application.h"
#include "engine/runtime/Coroutine.h"
#include "engine/scene/GameObject.h"
#include "framework/common/FrameworkUtils.h"
#include "framework/config/GameConfig.h"
#include "framework/debug/DebugManager.h"
#include "framework/debug/UIDebugSetting.h"
#include "framework/launcher/BootPackage.h"
#include "framework/launcher/GameLauncher.h"
#include "framework/launcher/LocalizationUtil.h"
#include "engine/platform/Device.h"
#include "framework/debug/UIDebugSetting.h"
#include "framework/launcher/UIStart.h"
#include "framework/patch/Patcher.h"
#include "framework/resource/ResourceManager.h"
#include "support/ScreenPicture.h"
#include "support/TestHttpServer.h"
#include "framework/ui/UIDialogPackage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using QXGame::UIDialogPackage;
using QXGame::UIStart;
using QXGame::Patch::PatchMsg;

// A debug package: the start screen waits on the debug launch screen, so the test
// alone decides which messages reach it.
class UIStartMessagesTest : public QXTest::PlayerFixture {
protected:
    // The resource manager is a plain singleton: what a test loaded must not reach the next.
    void TearDown() override {
        // Comes first, while the player and its screen still exist; the last line of this method
        // takes them down.
        QXTest::KeepPicturesOfFailure();
        QXGame::Resource::ResourceManager::Instance().Reset();
        PlayerFixture::TearDown();
    }
    // `cdn` is the content server's address; nothing here may reach a real one.
    Engine::Ref<UIStart> Boot(Engine::NetworkReachability network, const std::string& cdn = "http://127.0.0.1:9") {
        // DebugPackage is what makes the start screen wait instead of beginning the patch run by
        // itself.
        QXTest::WriteBootPackage(package, {{"FPS", 30}, {"DebugPackage", true}});
        package.Write("Resources/BinaryDatas/Setting/PatchSetting.json",
                      R"({"type": "PatchSetting", "fields": {"ResCDNBaseURL": ")" + cdn + R"("}})");
        RestartPlayer();
        // A width of 0, as in a default Rect, keeps the player's own screen. Other sizes have to
        // be set after the restart and before the scene load, which lays out the screen from them.
        if (phoneScreen.width > 0) {
            auto& facts = Engine::Device::MutableFacts();
            facts.screenWidth = static_cast<int>(phoneScreen.width);
            facts.screenHeight = static_cast<int>(phoneScreen.height);
            facts.safeArea = phoneSafeArea;
        }
        // Fixes the language to simplified Chinese, so the expected texts depend on neither the
        // store nor the system language.
        LocalizationUtil::SetLanguage(2);
        // Without an agreement a phone's first run would hold back the start-up.
        QXGame::Common::FrameworkUtils::AgreeUserAgreement();
        Engine::Application::InternalState().reachability = network;
        EXPECT_TRUE(player->LoadBootScene());
        player->StepFrames(2);
        // The search can also return templates, which are not the screen on display. If only those
        // are found the result is null, so callers assert it before use.
        for (auto& s : Engine::Object::FindObjectsOfType<UIStart>())
            if (!s->GetGameObject().IsTemplate()) return s;
        return nullptr;
    }
    static bool DialogShown() { return UIDialogPackage::GetDialogIsShow(); }
    // A screen other than the default one for the next Boot.
    Engine::Rect phoneScreen, phoneSafeArea;
    // Reads the dialog's single instance, so a test has to make sure that a dialog is shown before
    // calling this.
    static std::string DialogMessage() { return UIDialogPackage::Instance()->content_Text->GetText(); }
};

TEST_F(UIStartMessagesTest, VersionLineAndRepairButtonAtCreation) {
    auto start = Boot(Engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    ASSERT_TRUE(start);
    EXPECT_EQ(start->versionInfoText->GetText(), "Version: 1.0.0 | 0 | Official | debug");
    EXPECT_TRUE(start->btnRepairResource->GetGameObject().ActiveSelf());
    // The bar stays hidden until there is progress to show.
    EXPECT_FALSE(start->mainProgress->GetGameObject().ActiveSelf());
    EXPECT_EQ(start->msgText->GetText(), "");
}

TEST_F(UIStartMessagesTest, UpdateOnWifiDownloadsWithoutAsking) {
    auto start = Boot(Engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    ASSERT_TRUE(start);
    start->OnRecvMsg(PatchMsg::PatchUpdate);
    EXPECT_TRUE(log->ContainsExact("Recv Msg PatchUpdate"));
    EXPECT_FALSE(start->downloadingPatch);  // acted on in the next frame
    player->Step();
    EXPECT_FALSE(DialogShown());
    // The state keeps the message after it was handled, which proves that the step did process it
    // although no dialog appeared.
    EXPECT_EQ(start->currPatchState, PatchMsg::PatchUpdate);
}

TEST_F(UIStartMessagesTest, UpdateOnCarrierDataAsksFirstAndCancelQuits) {
    auto start = Boot(Engine::NetworkReachability::ReachableViaCarrierDataNetwork);
    ASSERT_TRUE(start);
    start->OnRecvMsg(PatchMsg::PatchUpdate);
    player->Step();
    ASSERT_TRUE(DialogShown());
    // The patcher outlives players: the size is whatever the process's last update list held.
    EXPECT_EQ(DialogMessage(), UIStart::MobileNetworkMessage(QXGame::Patch::Patcher::Instance().UpdateSize()));
    EXPECT_FALSE(start->downloadingPatch);
    // The answer quits at once; unlike a message, it needs no further step.
    UIDialogPackage::Instance()->OnClickCancelBtn();
    EXPECT_TRUE(Engine::Application::IsQuitRequested());
}

// Messages are not queued: a second one replaces the first before the step. On carrier data the
// first would have raised the dialog, so its absence shows that it was dropped.
TEST_F(UIStartMessagesTest, OnlyTheLaterOfTwoMessagesInAFrameIsActedOn) {
    auto start = Boot(Engine::NetworkReachability::ReachableViaCarrierDataNetwork);
    ASSERT_TRUE(start);
    start->OnRecvMsg(PatchMsg::PatchUpdate);
    start->OnRecvMsg(PatchMsg::PatchVersionChange);
    player->Step();
    EXPECT_FALSE(DialogShown());
    EXPECT_EQ(start->currPatchState, PatchMsg::PatchVersionChange);
}

TEST_F(UIStartMessagesTest, FailuresShowTheFailureDialogAndAnyAnswerQuits) {
    const PatchMsg failures[] = {PatchMsg::AssetBundleDownloadFailed, PatchMsg::PListDownloadFailed, PatchMsg::ManifestDownloadFailed,
                                 PatchMsg::ReadStreamingMD5Failed, PatchMsg::ReadLocalMD5Failed};
    for (PatchMsg failure : failures) {
        // Each failure gets its own boot, because the previous answer has already asked the
        // application to quit.
        auto start = Boot(Engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        ASSERT_TRUE(start);
        start->OnRecvMsg(failure);
        player->Step();
        ASSERT_TRUE(DialogShown()) << QXGame::Patch::PatchMsgName(failure);
        // Two different texts are involved: the screen's own line names the problem, while the
        // dialog explains it and waits for the answer.
        EXPECT_EQ(start->msgText->GetText(), LocalizationUtil::GetLocalText("CS_ResDownloadException"));
        EXPECT_EQ(DialogMessage(), LocalizationUtil::GetLocalText("CS_ResDownloadFailed"));
        UIDialogPackage::Instance()->OnClickOKBtn();
        EXPECT_TRUE(Engine::Application::IsQuitRequested()) << QXGame::Patch::PatchMsgName(failure);
    }
}

TEST_F(UIStartMessagesTest, UpToDateAndNothingToDownloadEndTheRepairRequestAndGoOnToTheManifest) {
    for (PatchMsg done : {PatchMsg::UpToDate, PatchMsg::NothingToDownload}) {
        SCOPED_TRACE(QXGame::Patch::PatchMsgName(done));
        auto start = Boot(Engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        ASSERT_TRUE(start);
        // This request and the flag below are set to the opposite of what is expected afterwards,
        // so the checks cannot pass on default values.
        QXGame::Config::GameConfig::SetNeedRepairResource(true);
        start->downloadingPatch = true;
        // Empties the log so that the manifest line found below must have been caused by this
        // message and not by the boot.
        log->Clear();
        start->OnRecvMsg(done);
        player->Step();
        EXPECT_FALSE(QXGame::Config::GameConfig::NeedRepairResource());
        EXPECT_FALSE(start->downloadingPatch);
        EXPECT_FALSE(start->mainProgress->GetGameObject().ActiveSelf());
        // This package has no manifest read: the next step is tried and reports that.
        EXPECT_TRUE(log->Contains("MasterManifest Init failed"));
    }
}

TEST_F(UIStartMessagesTest, AnApplicationTooOldAsksToUpdateAndWithoutAnAddressQuits) {
    // The store address comes from the patch list the patcher read last.
    struct Case {
        const char* name;
        std::string downloadUrl;
        // With an address, the answer opens it and the application keeps running; with an empty
        // one there is nothing to open and it quits.
        bool quits;
    } cases[] = {{"store address", "http://store.example/app", false}, {"no address", "", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QXTest::TempDir site;
        // The app_version of 9.0.0 is above the 1.0.0 that the package reports, which is what
        // makes the check end in ForceAppUpdate.
        site.Write("Ravenhold/pl/patch.plist",
                   "<data><channel channel_name=\"Official\"><patch_version>1</patch_version><force_repair_patch_version>0</force_repair_patch_version>"
                   "<white_list_patch_version>1</white_list_patch_version><check_patch_version>1</check_patch_version><app_version>9.0.0</app_version>"
                   "<patch_url_list><url>http://127.0.0.1:9</url></patch_url_list><download_url>" + c.downloadUrl + "</download_url>"
                   "<check_app_version>0.0.0</check_app_version><check_patch_url_list><url>http://127.0.0.1:9</url></check_patch_url_list></channel></data>");
        site.Write("Ravenhold/pl/WhiteList.json", "[]");
        // Declared after `site`, so it is destroyed first and never serves a folder that is
        // already gone.
        QXTest::TestHttpServer server(site.Path());
        auto start = Boot(Engine::NetworkReachability::ReachableViaLocalAreaNetwork, server.Url());
        ASSERT_TRUE(start);
        std::vector<PatchMsg> msgs;
        // The check is run by hand to fill in the patcher's update address. Its messages go to the
        // local list, not to the screen, which is why the screen is sent ForceAppUpdate separately
        // below.
        auto check = start->StartCoroutine(start->patcher->CheckUpdate(nullptr, [&](PatchMsg m) { msgs.push_back(m); }));
        // The request goes through a real socket, so frames are stepped in real time with a limit
        // of 20 seconds.
        ASSERT_TRUE(StepInRealTime([&] { return check->IsDone(); }, 20));
        ASSERT_EQ(msgs, std::vector<PatchMsg>{PatchMsg::ForceAppUpdate});
        ASSERT_EQ(start->patcher->UpdateURL(), c.downloadUrl);

        std::vector<std::string> opened;
        Engine::Application::InternalState().urlOpener = [&](const std::string& u) { opened.push_back(u); };
        start->OnRecvMsg(PatchMsg::ForceAppUpdate);
        player->Step();
        ASSERT_TRUE(DialogShown());
        EXPECT_EQ(DialogMessage(), LocalizationUtil::GetLocalText("CS_AppVerTooLow"));
        // The player has no way to decline: only the OK button is offered.
        EXPECT_FALSE(UIDialogPackage::Instance()->trBtnCancel->GetGameObject().ActiveSelf());
        // Showing the dialog must not quit by itself, otherwise the check after the click would
        // say nothing about the answer.
        EXPECT_FALSE(Engine::Application::IsQuitRequested());
        UIDialogPackage::Instance()->OnClickOKBtn();
        EXPECT_EQ(Engine::Application::IsQuitRequested(), c.quits);
        EXPECT_EQ(opened, c.quits ? std::vector<std::string>{} : std::vector<std::string>{c.downloadUrl});
        // The opener holds a reference to `opened`, which ends with this round of the loop, so it
        // is removed first.
        Engine::Application::InternalState().urlOpener = nullptr;
    }
}

TEST_F(UIStartMessagesTest, TheDownloadLineCountsBytesAndTheBarCountsBundles) {
    auto start = Boot(Engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    ASSERT_TRUE(start);
    auto& patcher = *start->patcher;
    // The two counters get unrelated values, 7 bundles and 2.5 million bytes, so a mix-up between
    // the bar and the text line would show.
    patcher.DownloadedCount = 7;
    patcher.DownloadedSize = 2'500'000;
    start->mainProgress->maxProgress = 10;
    start->downloadingPatch = true;
    player->Step();
    EXPECT_EQ(start->msgText->GetText(), UIStart::DownloadLine(2'500'000, patcher.UpdateSize()));
    // Searching backwards from position 0 can only match at the start, so this is a test for the
    // prefix.
    EXPECT_EQ(start->msgText->GetText().rfind("正在下载游戏资源，3/", 0), 0u) << start->msgText->GetText();  // 2.5 MB, rounded up
    EXPECT_FLOAT_EQ(start->mainProgress->progress, 7.0f);
    // The patcher is shared by the whole process; counters left here would show up on the start
    // screens of later tests.
    patcher.DownloadedCount = 0;
    patcher.DownloadedSize = 0;
}

TEST_F(UIStartMessagesTest, TheInitialResourceLineShowsWhatIsLoadedOfTheTotal) {
    auto start = Boot(Engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    ASSERT_TRUE(start);
    auto& rm = QXGame::Resource::ResourceManager::Instance();
    rm.PreloadInitialRes();  // nothing of it is in this package: most requests fail at once
    ASSERT_EQ(rm.TotalResCount(), 9);
    // At least one request must still be open, or the screen would move on instead of showing the
    // line checked below.
    ASSERT_LT(rm.LoadFinishResCount(), 9);
    start->loadingInitialRes = true;
    player->Step();
    // The count is read after the step, because the step itself may finish more requests.
    EXPECT_EQ(start->msgText->GetText(), "正在加载初始资源 " + std::to_string(rm.LoadFinishResCount()) + "/9");
    EXPECT_TRUE(start->loadingInitialRes);
    // Once the remaining requests are done the screen leaves the loading state by itself and goes
    // on to enter the game.
    EXPECT_TRUE(player->StepUntil([&] { return start->enteringGame; }, 10));
    EXPECT_FALSE(start->loadingInitialRes);
}

TEST_F(UIStartMessagesTest, ADebugPackageShowsTheDebugLaunchScreenUnlessADebugRunIsOn) {
    struct Case {
        bool debugging;
        bool screenShown;
    };
    for (Case c : {Case{false, true}, Case{true, false}}) {
        SCOPED_TRACE(c.debugging);
        // Set before Boot, as the choice between the debug screen and the patch run is made while
        // the start screen comes up.
        QXGame::DebugManager::Debugging = c.debugging;
        auto start = Boot(Engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        ASSERT_TRUE(start);
        bool shown = false;
        for (auto& s : Engine::Object::FindObjectsOfType<QXGame::UIDebugSetting>())
            if (!s->GetGameObject().IsTemplate()) shown = true;
        // The two signs go together: with the debug screen shown the message line is still empty,
        // without it the patch run has already written there.
        EXPECT_EQ(shown, c.screenShown);
        // Without the screen the patch run starts at once.
        EXPECT_EQ(start->msgText->GetText().empty(), c.screenShown) << start->msgText->GetText();
    }
    // The flag is static; left on, it would keep the debug screen away in later tests and let the
    // patch run start on its own.
    QXGame::DebugManager::Debugging = false;
}

TEST_F(UIStartMessagesTest, RepairConfirmStoresTheRequestAndReloads) {
    auto start = Boot(Engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    ASSERT_TRUE(start);
    start->OnClickRepair();
    ASSERT_TRUE(DialogShown());
    EXPECT_EQ(DialogMessage(), LocalizationUtil::GetLocalText("CS_RepairDataEnsure"));
    // Cancelling must leave both the request and the reload flag alone. The second click then
    // shows that the same dialog can be opened again and that OK sets both.
    UIDialogPackage::Instance()->OnClickCancelBtn();
    EXPECT_FALSE(QXGame::Config::GameConfig::NeedRepairResource());
    EXPECT_FALSE(QXGame::GameLauncher::Instance()->reloadGameFlag);
    start->OnClickRepair();
    UIDialogPackage::Instance()->OnClickOKBtn();
    // The request is kept in the configuration because the reload destroys the start screen that
    // took it.
    EXPECT_TRUE(QXGame::Config::GameConfig::NeedRepairResource());
    EXPECT_TRUE(QXGame::GameLauncher::Instance()->reloadGameFlag);
}

TEST_F(UIStartMessagesTest, StartScreenLeavesTheNotchRowsFree) {
    QX_REQUIRE_RENDERER();
    // A small phone of the design's shape whose top 30 rows are the notch.
    phoneScreen = {0, 0, 270, 540};
    // Rows count from the bottom: 540 - 30 = 510 is the height of the free part, and rows 510 to
    // 539 are the notch.
    phoneSafeArea = {0, 0, 270, 510};
    ASSERT_TRUE(Boot(Engine::NetworkReachability::ReachableViaLocalAreaNetwork));
    auto shot = QXTest::RenderScreen("start screen");
    // Nearly black pixels, up to 3 in each channel, count as not drawn.
    auto drawn = [](Engine::Rgba8 c) { return c.r > 3 || c.g > 3 || c.b > 3; };
    EXPECT_EQ(shot.Count(0, 510, 270, 540, drawn), 0) << "nothing is drawn in the notch rows";
    // The upper bounds are exclusive, so this covers 270 columns by 10 rows, and each of these
    // 2700 pixels must be drawn.
    EXPECT_EQ(shot.Count(0, 500, 270, 510, drawn), 270 * 10) << "the screen reaches right up to them";
    EXPECT_GT(shot.Count(0, 0, 270, 510, [](Engine::Rgba8 c) { return QXTest::Picture::Lit(c, 150); }), 200) << "texts and buttons show";
}

TEST_F(UIStartMessagesTest, ProgressBarShowsItsShareOnTheStartScreen) {
    QX_REQUIRE_RENDERER();
    phoneScreen = {0, 0, 270, 540};
    phoneSafeArea = {0, 0, 270, 540};
    auto start = Boot(Engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    ASSERT_TRUE(start);
    // The debug launch screen covers the start screen: out of the way.
    for (auto& debug : Engine::Object::FindObjectsOfType<QXGame::UIDebugSetting>()) debug->GetGameObject().SetActive(false);
    // The bar is hidden at creation and no message is sent here, so the test shows it itself.
    start->mainProgress->GetGameObject().SetActive(true);
    start->mainProgress->SetMaxProgress(10);
    start->mainProgress->SetProgress(5);
    auto shot = QXTest::RenderScreen("half way");
    // The bar spans 80 % of the width, 180 units (48.6 pixels) above the bottom edge.
    auto green = [](Engine::Rgba8 c) { return c.g > 150 && c.r < 130 && c.b < 150; };
    // Row 48 holds the bar's lower edge region at 48.6 pixels. The bar is 0.8 * 270 = 216 pixels
    // wide, and 5 of 10 fills 108 of them, with 3 pixels of tolerance for the ends.
    EXPECT_NEAR(shot.Count(0, 48, 270, 49, green), 108, 3) << "half of the bar's 216 pixels";
    // Centred on the screen, the bar runs from column 27 to 243 and is filled up to about 135, so
    // column 40 is inside the filled part and column 200 in the empty one.
    EXPECT_TRUE(green(shot.At(40, 48)));
    EXPECT_FALSE(green(shot.At(200, 48)));
}

}  // namespace
