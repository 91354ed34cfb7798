#include "engine/platform/Application.h"
#include "engine/scene/GameObject.h"
#include "framework/common/FrameworkUtils.h"
#include "framework/config/GameConfig.h"
#include "framework/launcher/BootPackage.h"
#include "framework/launcher/GameLauncher.h"
#include "framework/launcher/LocalizationUtil.h"
#include "framework/launcher/UIStart.h"
#include "framework/patch/Patcher.h"
#include "framework/ui/UIDialogPackage.h"

#include <gtest/gtest.h>

namespace {

using QXGame::UIDialogPackage;
using QXGame::UIStart;
using QXGame::Patch::PatchMsg;

// A debug package: the start screen waits on the debug launch screen, so the test
// alone decides which messages reach it.
class UIStartMessagesTest : public QXTest::PlayerFixture {
protected:
    Engine::Ref<UIStart> Boot(Engine::NetworkReachability network) {
        QXTest::WriteBootPackage(package, {{"FPS", 30}, {"DebugPackage", true}});
        // Nothing here may reach a real address.
        package.Write("Resources/BinaryDatas/Setting/PatchSetting.json",
                      R"({"type": "PatchSetting", "fields": {"ResCDNBaseURL": "http://127.0.0.1:9"}})");
        RestartPlayer();
        LocalizationUtil::SetLanguage(2);
        QXGame::Common::FrameworkUtils::AgreeUserAgreement();
        Engine::Application::InternalState().reachability = network;
        EXPECT_TRUE(player->LoadBootScene());
        player->StepFrames(2);
        for (auto& s : Engine::Object::FindObjectsOfType<UIStart>())
            if (!s->GetGameObject().IsTemplate()) return s;
        return nullptr;
    }
    static bool DialogShown() { return UIDialogPackage::GetDialogIsShow(); }
    static std::string DialogMessage() { return UIDialogPackage::Instance()->content_Text->GetText(); }
};

TEST_F(UIStartMessagesTest, VersionLineAndRepairButtonAtCreation) {
    auto start = Boot(Engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    ASSERT_TRUE(start);
    EXPECT_EQ(start->versionInfoText->GetText(), "Version: 1.0.0 | 0 | Official | debug");
    EXPECT_TRUE(start->btnRepairResource->GetGameObject().ActiveSelf());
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
    UIDialogPackage::Instance()->OnClickCancelBtn();
    EXPECT_TRUE(Engine::Application::IsQuitRequested());
}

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
        auto start = Boot(Engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        ASSERT_TRUE(start);
        start->OnRecvMsg(failure);
        player->Step();
        ASSERT_TRUE(DialogShown()) << QXGame::Patch::PatchMsgName(failure);
        EXPECT_EQ(start->msgText->GetText(), LocalizationUtil::GetLocalText("CS_ResDownloadException"));
        EXPECT_EQ(DialogMessage(), LocalizationUtil::GetLocalText("CS_ResDownloadFailed"));
        UIDialogPackage::Instance()->OnClickOKBtn();
        EXPECT_TRUE(Engine::Application::IsQuitRequested()) << QXGame::Patch::PatchMsgName(failure);
    }
}

TEST_F(UIStartMessagesTest, RepairConfirmStoresTheRequestAndReloads) {
    auto start = Boot(Engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    ASSERT_TRUE(start);
    start->OnClickRepair();
    ASSERT_TRUE(DialogShown());
    EXPECT_EQ(DialogMessage(), LocalizationUtil::GetLocalText("CS_RepairDataEnsure"));
    UIDialogPackage::Instance()->OnClickCancelBtn();
    EXPECT_FALSE(QXGame::Config::GameConfig::NeedRepairResource());
    EXPECT_FALSE(QXGame::GameLauncher::Instance()->reloadGameFlag);
    start->OnClickRepair();
    UIDialogPackage::Instance()->OnClickOKBtn();
    EXPECT_TRUE(QXGame::Config::GameConfig::NeedRepairResource());
    EXPECT_TRUE(QXGame::GameLauncher::Instance()->reloadGameFlag);
}

}  // namespace
