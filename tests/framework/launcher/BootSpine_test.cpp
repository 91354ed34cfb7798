// The boot from the first scene to the game manager, through the patch run, the code
// load and reloads, against a content server on 127.0.0.1.
#include "engine/code/CodeModule.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "framework/config/GameConfig.h"
#include "framework/debug/UIDebugSetting.h"
#include "framework/launcher/GameLauncher.h"
#include "framework/launcher/InstalledGame.h"
#include "framework/launcher/LocalizationUtil.h"
#include "framework/launcher/UIStart.h"
#include "framework/patch/CodeBundleCheck.h"
#include "framework/patch/LocalPatchFiles.h"
#include "framework/patch/Patcher.h"
#include "framework/resource/ResourceManager.h"
#include "framework/ui/UIDialogPackage.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using QXGame::GameLauncher;
using QXGame::UIDialogPackage;
using QXGame::Patch::Patcher;

constexpr const char* kLoadLine = "LoadHotfixDll，DLL Name: GameCode";
constexpr const char* kSpinnerLine = "Spinner awake with 4 turns";

std::string AllLines(const Engine::LogCapture& log) {
    std::string all;
    for (const auto& line : log.Texts()) all += line + "\n";
    return all;
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

Engine::Ref<QXGame::UIStart> StartScreen() {
    for (auto& s : Engine::Object::FindObjectsOfType<QXGame::UIStart>())
        if (!s->GetGameObject().IsTemplate()) return s;
    return nullptr;
}

class BootSpineTest : public QXTest::InstalledGame {
protected:
    // The first start of a fresh install: the repair run fetches the content, then the game.
    void FirstStart(const std::vector<std::string>& codeList = {"GameCode"}) {
        auto v1 = Build("v1", "v1", !codeList.empty());
        Install(v1, codeList);
        Publish(v1, "1");
        Launch();
        ASSERT_TRUE(StepUntil([] { return bool(GameManager()); })) << AllLines(*log);
    }
};

TEST_F(BootSpineTest, EmptyCodeListEntersTheGameInTheSameFrame) {
    auto v1 = Build("v1", "v1", false);
    Install(v1, {});
    Publish(v1, "1");
    Launch();
    ASSERT_TRUE(StepUntil([] {
        auto start = StartScreen();
        return start && start->enteringGame;
    })) << AllLines(*log);
    // The frame that entered the game also finished the code step and asked for the manager.
    EXPECT_TRUE(log->ContainsExact("资源下载完毕，进入游戏。"));
    EXPECT_TRUE(Patcher::Instance().hasAssemblyHotfixLoaded);
    EXPECT_FALSE(log->Contains("LoadHotfixDll"));
    EXPECT_TRUE(StepUntil([] { return bool(GameManager()); }, 5));
}

TEST_F(BootSpineTest, CodeLoadsOnceAndAReloadEntersTheGameWithoutLoadingItAgain) {
    FirstStart();
    EXPECT_EQ(log->Count(kLoadLine), 1u);
    EXPECT_TRUE(Engine::CodeModule::IsLoaded("GameCode"));
    EXPECT_EQ(log->Count(kSpinnerLine), 1u);  // the module's component runs on the manager
    Engine::Ref<Engine::GameObject> first = GameManager();

    GameLauncher::Instance()->ReloadGameLua();
    ASSERT_TRUE(StepUntil([&] { return !first && GameManager(); })) << AllLines(*log);
    EXPECT_EQ(log->Count(kLoadLine), 1u);
    EXPECT_EQ(log->Count(kSpinnerLine), 2u);
    EXPECT_FALSE(UIDialogPackage::GetDialogIsShow());
    // The teardown gave the resources back: the Lua bundle is held once, by the new boot.
    auto lua = QXGame::Resource::ResourceManager::Instance().GetReference<Engine::AssetBundle>("script_lua");
    ASSERT_TRUE(lua);
    EXPECT_EQ(lua->RefCount(), 2);  // the new boot's and this look
    lua->Release();
}

TEST_F(BootSpineTest, AMissingCodeAssemblyIsReportedAndTheBootGoesOn) {
    FirstStart({"GameCode", "Missing"});
    EXPECT_EQ(log->Count("热更新DLL加载失败 resPath：Assets/GameResources/HotfixDll/Missing.bytes"), 1u);
    EXPECT_TRUE(Engine::CodeModule::IsLoaded("GameCode"));
    EXPECT_TRUE(Patcher::Instance().hasAssemblyHotfixLoaded);
}

TEST_F(BootSpineTest, AnApplicationTooOldForThePatchOffersTheStorePage) {
    auto v1 = Build("v1", "v1", false);
    Install(v1, {});
    Publish(v1, "1");
    // The channel wants at least application 9.0.0; this one is 1.0.0.
    site.Write("Ravenhold/pl/patch.plist", QXTest::PatchContent::Plist(server->Url() + "/Ravenhold", "1", "", "", "9.9.9", "1", "9.0.0"));
    Launch();
    std::vector<std::string> opened;
    Engine::Application::InternalState().urlOpener = [&](const std::string& url) { opened.push_back(url); };
    ASSERT_TRUE(StepUntil([] { return UIDialogPackage::GetDialogIsShow(); })) << AllLines(*log);
    auto* dialog = UIDialogPackage::Instance();
    EXPECT_EQ(dialog->content_Text->GetText(), LocalizationUtil::GetLocalText("CS_AppVerTooLow"));
    EXPECT_TRUE(dialog->trBtnOK->GetGameObject().ActiveSelf());
    EXPECT_FALSE(dialog->trBtnCancel->GetGameObject().ActiveSelf());
    dialog->OnClickOKBtn();
    EXPECT_EQ(opened, std::vector<std::string>{"http://store/app"});
    EXPECT_FALSE(Engine::Application::IsQuitRequested());  // the screen stays
    EXPECT_FALSE(GameManager());
}

struct ReloadUpdateCase {
    const char* name;
    const char* codeTag;
    bool restartDialog;
};
void PrintTo(const ReloadUpdateCase& c, std::ostream* os) { *os << c.name; }

class BootSpineReloadTest : public BootSpineTest, public ::testing::WithParamInterface<ReloadUpdateCase> {};

TEST_P(BootSpineReloadTest, AnUpdateDuringAReloadAsksForARestartOnlyWhenItReplacedLoadedCode) {
    const ReloadUpdateCase& c = GetParam();
    FirstStart();
    Engine::Ref<Engine::GameObject> first = GameManager();
    Publish(Build(c.codeTag, "v2"), "2");

    GameLauncher::Instance()->ReloadGameLua();
    ASSERT_TRUE(StepUntil([&] {
        auto start = StartScreen();
        return !first && start && start->enteringGame;
    })) << AllLines(*log);
    EXPECT_EQ(Patcher::Instance().hasAssemblyChanged, c.restartDialog);
    EXPECT_EQ(Patcher::GetLocalPatchVersion(), "2");
    player->StepFrames(10);
    if (c.restartDialog) {
        ASSERT_TRUE(UIDialogPackage::GetDialogIsShow());
        auto* dialog = UIDialogPackage::Instance();
        EXPECT_EQ(dialog->content_Text->GetText(), "需要重新启动游戏");
        EXPECT_TRUE(dialog->trBtnOK->GetGameObject().ActiveSelf());
        EXPECT_FALSE(dialog->trBtnCancel->GetGameObject().ActiveSelf());
        EXPECT_FALSE(GameManager());  // the game is not entered
        EXPECT_FALSE(Engine::Application::IsQuitRequested());
        dialog->OnClickOKBtn();
        EXPECT_TRUE(Engine::Application::IsQuitRequested());
    } else {
        EXPECT_FALSE(UIDialogPackage::GetDialogIsShow());
        EXPECT_TRUE(GameManager());
    }
    EXPECT_EQ(log->Count(kLoadLine), 1u);
}

INSTANTIATE_TEST_SUITE_P(Updates, BootSpineReloadTest,
                         ::testing::Values(ReloadUpdateCase{"DataOnly", "v1", false}, ReloadUpdateCase{"CodeReplaced", "v2", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BootSpineTest, TheRepairButtonRebootsIntoARepairRunThatMendsADamagedBundle) {
    auto v1 = Build("v1", "v1");
    Install(v1, {"GameCode"});
    Publish(Build("v1", "v2"), "2");  // the first start downloads the new data bundle
    Launch();
    ASSERT_TRUE(StepUntil([] { return bool(GameManager()); })) << AllLines(*log);
    const std::string bundle = QXGame::Patch::LocalPatchFiles::PatchFolder() + "/AssetBundles/data.bundle";
    const std::string good = ReadFile(bundle);
    ASSERT_FALSE(good.empty());
    QXTest::PatchContent::Write(bundle, "damaged");

    auto start = StartScreen();
    ASSERT_TRUE(start);
    start->OnClickRepair();
    ASSERT_TRUE(UIDialogPackage::GetDialogIsShow());
    UIDialogPackage::Instance()->OnClickOKBtn();
    EXPECT_TRUE(QXGame::Config::GameConfig::NeedRepairResource());
    Engine::Ref<Engine::GameObject> first = GameManager();
    ASSERT_TRUE(StepUntil([&] { return !first && GameManager(); })) << AllLines(*log);
    EXPECT_EQ(ReadFile(bundle), good);
    EXPECT_FALSE(QXGame::Config::GameConfig::NeedRepairResource());
    EXPECT_EQ(log->Count(kLoadLine), 1u);
}

TEST_F(BootSpineTest, WithNoNetworkAnUpdateDownloadsWithoutAskingAndEndsInTheFailureDialog) {
    Install(Build("v1", "v1"), {"GameCode"});
    Publish(Build("v1", "v2"), "2");
    // No network: the check still gets through, the bundles do not.
    server->SetHook([](const httplib::Request& request, httplib::Response& response) {
        if (request.path.find("/AssetBundles/") == std::string::npos) return false;
        response.status = 503;
        return true;
    });
    Launch();
    Engine::Application::InternalState().reachability = Engine::NetworkReachability::NotReachable;
    ASSERT_TRUE(StepUntil([] { return UIDialogPackage::GetDialogIsShow(); })) << AllLines(*log);
    EXPECT_TRUE(log->ContainsExact("Recv Msg AssetBundleDownloadFailed"));
    // The first question is the failure, not the mobile-network one.
    EXPECT_EQ(UIDialogPackage::Instance()->content_Text->GetText(), LocalizationUtil::GetLocalText("CS_ResDownloadFailed"));
    UIDialogPackage::Instance()->OnClickOKBtn();
    EXPECT_TRUE(Engine::Application::IsQuitRequested());
    EXPECT_FALSE(GameManager());
}

TEST_F(BootSpineTest, DebugPackagePatchesOnlyAfterTheLaunchFromTheDebugScreen) {
    auto v1 = Build("v1", "v1", false);
    Install(v1, {}, {{"FPS", 30}, {"DebugPackage", true}});
    Publish(v1, "1");
    Launch();
    player->StepFrames(30);
    Engine::Ref<QXGame::UIDebugSetting> debug;
    for (auto& s : Engine::Object::FindObjectsOfType<QXGame::UIDebugSetting>())
        if (!s->GetGameObject().IsTemplate()) debug = s;
    ASSERT_TRUE(debug);
    EXPECT_EQ(server->TotalRequests(), 0);
    EXPECT_FALSE(GameManager());

    debug->nameInput->SetText("tester");
    debug->ClickLaunch();
    ASSERT_TRUE(StepUntil([] { return bool(GameManager()); })) << AllLines(*log);
    EXPECT_FALSE(debug);
    EXPECT_GT(server->RequestCount("/Ravenhold/pl/patch.plist"), 0);
}

TEST_F(BootSpineTest, ASwappedCodeBundleAtRestIsFetchedAgainAndNeverLoaded) {
    auto v1 = Build("v1", "v1");
    Install(v1, {"GameCode"});
    Publish(Build("v2", "v1"), "2");  // the new code bundle lands in the patch folder
    Launch();
    ASSERT_TRUE(StepUntil([] { return bool(GameManager()); })) << AllLines(*log);
    const std::string bundle = QXGame::Patch::LocalPatchFiles::PatchFolder() + "/AssetBundles/gamecode.bundle";
    const std::string good = ReadFile(bundle);
    const std::string asset = "Assets/GameResources/HotfixDll/GameCode.bytes";
    auto& patcher = Patcher::Instance();

    // The code comes out of the checked bytes: exactly the published module.
    std::string why;
    auto code = QXGame::Patch::CodeBundleCheck::ReadCodeModule(asset, why);
    ASSERT_TRUE(code) << why;
    EXPECT_EQ(*code, ModuleBytes() + "\nv2");

    // The same file with one byte changed, as it lies in the patch folder.
    std::string swapped = good;
    swapped[swapped.size() / 2] ^= 0x20;
    QXTest::PatchContent::Write(bundle, swapped);
    EXPECT_FALSE(QXGame::Patch::CodeBundleCheck::ReadCodeModule(asset, why));
    EXPECT_EQ(why, "gamecode.bundle does not match the manifest's MD5");
    EXPECT_FALSE(patcher.m_LocalAssetMD5.Get("gamecode.bundle"));
    EXPECT_EQ(ReadFile(QXGame::Patch::LocalPatchFiles::MD5FilePath()).find("gamecode.bundle"), std::string::npos);

    // The device started again: a new process has no resources and no loaded code yet.
    auto Relaunch = [&] {
        QXGame::Resource::ResourceManager::Instance().Reset();
        patcher.hasAssemblyHotfixLoaded = false;
        Launch();
    };
    auto fetches = [&] {
        int n = 0;
        for (auto& e : std::filesystem::directory_iterator(site.Path() / "Ravenhold/debug/Android/AssetBundles"))
            if (e.path().filename().string().rfind("gamecode_", 0) == 0)
                n += server->RequestCount("/" + std::filesystem::relative(e.path(), site.Path()).generic_string());
        return n;
    };
    // So the next start fetches it again (and not the package's older code in its place).
    server->ResetCounts();
    Relaunch();
    ASSERT_TRUE(StepUntil([] { return bool(GameManager()); })) << AllLines(*log);
    EXPECT_EQ(ReadFile(bundle), good);
    EXPECT_EQ(fetches(), 1);

    // Swapped at rest between two starts: the start's check catches it and it is fetched
    // again within that start, before the code is loaded.
    QXTest::PatchContent::Write(bundle, swapped);
    server->ResetCounts();
    Relaunch();
    ASSERT_TRUE(StepUntil([] { return bool(GameManager()); })) << AllLines(*log);
    EXPECT_TRUE(log->Contains("代码资源包与 MasterManifest 不符，重新下载：gamecode.bundle"));
    EXPECT_EQ(ReadFile(bundle), good);
    EXPECT_EQ(fetches(), 1);
    EXPECT_FALSE(log->Contains("热更新DLL校验失败"));
}

}  // namespace
