/*
 * Drives the start-up as a state machine that advances in Update. Start launches the resource
 * update, in some debug packages after a settings screen; patcher messages are merely recorded,
 * and the next Update compares them with the state last handled and reacts. Of several messages
 * between two frames the last one counts, and a repeated one brings no new reaction. Once the
 * manifest is ready the initial resources are preloaded, Update polls their count, and at the end
 * GameLauncher::StartGame takes over.
 */
#include "framework/launcher/UIStart.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"
#include "engine/platform/Application.h"
#include "framework/common/FrameworkUtils.h"
#include "framework/config/ApplicationVersion.h"
#include "framework/config/GameConfig.h"
#include "framework/launcher/StoreLink.h"
#include "framework/debug/DebugManager.h"
#include "framework/debug/UIDebugSetting.h"
#include "framework/launcher/GameLauncher.h"
#include "framework/launcher/LocalizationUtil.h"
#include "framework/resource/ResourceManager.h"
#include "framework/resource/ResourceManagerImp_AB.h"
#include "framework/ui/UIDialogPackage.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>

namespace QXGame {

QX_REGISTER_TYPE(UIStart, Engine::ScriptComponent)

using Config::GameConfig;
using Patch::PatchMsg;
using Resource::ResourceManager;

namespace {
std::string Text(const std::string& key) { return LocalizationUtil::GetLocalText(key); }

// Integer division rounded up, with a megabyte of 1,000,000 bytes: 2,000,000 gives 2, 2,000,001
// gives 3, and zero or less gives 0.
int64_t CeilMegabytes(int64_t bytes) { return bytes <= 0 ? 0 : (bytes + 999'999) / 1'000'000; }

// Prefers the launcher's own quit path and ends the application directly when there is no
// launcher.
void Quit() {
    if (GameLauncher* launcher = GameLauncher::Instance()) launcher->QuitGame();
    else Engine::Application::Quit();
}
}  // namespace

// Takes the shortest digits that read back as the same float and then places the decimal point by
// the exponent. 12.5 arrives as "1.25e+01", which gives the digits "125" and the exponent 1.
std::string UIStart::FormatFloat(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    char buf[64];
    // The buffer is far larger than any float needs in this notation, so the error code is not
    // examined.
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
    (void)ec;
    std::string sci(buf, end);  // d.dddde±XX
    const size_t e = sci.find('e');
    std::string mantissa = sci.substr(0, e);
    const int exponent = std::stoi(sci.substr(e + 1));
    std::string sign;
    if (!mantissa.empty() && mantissa[0] == '-') {
        sign = "-";
        mantissa.erase(0, 1);
    }
    std::string digits;
    for (char c : mantissa)
        if (c != '.') digits.push_back(c);
    // General formatting: plain notation from 0.0001 up to the 7-digit precision of a float.
    if (exponent < -4 || exponent >= 7) {
        // 0.000001 has the digit "1" and the exponent -6, which gives "1E-06": the exponent is
        // padded to two digits.
        std::string out = sign + digits.substr(0, 1);
        if (digits.size() > 1) out += "." + digits.substr(1);
        out += exponent < 0 ? "E-" : "E+";
        const int magnitude = std::abs(exponent);
        if (magnitude < 10) out += "0";
        return out + std::to_string(magnitude);
    }
    // 0.05 has the digit "5" and the exponent -2, so one zero goes between the point and the
    // digit.
    if (exponent < 0) return sign + "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
    const size_t intDigits = static_cast<size_t>(exponent) + 1;
    // Fills up whole numbers: 1200 has the digits "12" and needs four places, so two zeros follow.
    // 12.5 needs two places and is split after "12" on the next line.
    if (digits.size() <= intDigits) return sign + digits + std::string(intDigits - digits.size(), '0');
    return sign + digits.substr(0, intDigits) + "." + digits.substr(intDigits);
}

std::string UIStart::DownloadLine(int64_t downloadedSize, int64_t updateSize) {
    return Text("CS_DownloadingRes") + fmt::format("，{}/{}M ", CeilMegabytes(downloadedSize), CeilMegabytes(updateSize)) +
           Text("CS_Downloaded");
}

// Shows the size with its fraction, where DownloadLine rounds up: 12,500,000 bytes read "12.5M".
std::string UIStart::MobileNetworkMessage(int64_t updateSize) {
    const float megabytes = static_cast<float>(updateSize) / 1000000.0f;
    return "需要更新 " + FormatFloat(megabytes) + "M 的游戏资源才能进行游戏. 当前设备正在使用移动网络，是否更新？";
}

// These names are the keys by which the UIStart template fills the fields; renaming one here means
// renaming it there.
void UIStart::Fields(Engine::FieldVisitor& v) {
    ScriptComponent::Fields(v);
    v.Field("mainProgress", mainProgress);
    v.Field("msgText", msgText);
    v.Field("versionInfoText", versionInfoText);
    v.Field("downloadingPatch", downloadingPatch);
    v.Field("loadingInitialRes", loadingInitialRes);
    v.Field("enteringGame", enteringGame);
    v.Field("btnRepairResource", btnRepairResource);
}

void UIStart::SetMsg(const std::string& text) {
    if (msgText) msgText->SetText(text);
}

// Each phase brings its own total, patch files first and resources later, so the bar starts again
// from 0.
void UIStart::ShowBar(float maxProgress) {
    if (!mainProgress) return;
    mainProgress->GetGameObject().SetActive(true);
    mainProgress->maxProgress = maxProgress;
    mainProgress->SetProgress(0);
}

void UIStart::HideBar() {
    if (mainProgress) mainProgress->GetGameObject().SetActive(false);
}

void UIStart::Awake() {
    // Borrowed from the singleton, not owned. It must be set before the update starts, since the
    // later steps use it without a null check.
    patcher = &Patch::Patcher::Instance();
    SetMsg("");
    HideBar();
    ShowVersionInfo();
    if (btnRepairResource) {
        btnRepairResource->OnClick().AddListener(Engine::Action<>::Bind(this, &UIStart::OnClickRepair));
        btnRepairResource->GetGameObject().SetActive(!GameLauncher::GetWebGLPlatform());
    }
}

void UIStart::ShowVersionInfo() {
    if (!versionInfoText) return;
    const auto& app = ApplicationVersion::Instance();
    versionInfoText->SetText("Version: " + Engine::Application::Version() + " | " + Patch::Patcher::GetLocalPatchVersion() + " | " +
                             app.ChannelID() + " | " + app.ResourceDatabase());
}

void UIStart::Start() { OnAnimEnd(); }

void UIStart::OnAnimEnd() {
    const Config::GlobalConfig* env = GameLauncher::Env();
    // The settings screen appears only for a debug package while DebugManager::Debugging is off. A
    // missing configuration counts as a normal package.
    if (!env || !env->DebugPackage || DebugManager::Debugging) StartCoroutine(UpdateResourceCo());
    else ShowDebugSetting();
}

void UIStart::ShowDebugSetting() {
    auto screen = Common::FrameworkUtils::CreateUIByResName("UIDebugSetting");
    auto setting = screen ? screen->GetComponent<UIDebugSetting>() : nullptr;
    if (!setting) {
        // Without the screen nobody would call closeCallback, so the update is started here to
        // keep the start-up from stalling.
        Engine::Debug::LogError("UIDebugSetting template not found; the resource update starts at once");
        StartUpdateResource();
        return;
    }
    setting->closeCallback = [this] { StartUpdateResource(); };
}

void UIStart::StartUpdateResource() { StartCoroutine(UpdateResourceCo()); }

Engine::Routine UIStart::UpdateResourceCo() {
    // On this path the coroutine does not load anything further itself: the patcher's messages
    // carry the start-up on through Update. The other two paths go straight to the manifest.
    if (ResourceManager::UseAssetBundle() && GameConfig::EnablePatch) {
        SetMsg(Text("CS_GettingResVer"));
        co_yield patcher->StartPatch([this](PatchMsg msg) { OnRecvMsg(msg); }, GameConfig::NeedRepairResource());
    } else if (ResourceManager::UseAssetBundle()) {
        // LoadStreamingAssetManifest is reached through the bundle implementation; with another
        // one the step is skipped. It has to finish before the manifest is initialised.
        if (auto* bundles = dynamic_cast<Resource::ResourceManagerImp_AB*>(ResourceManager::Instance().Imp()))
            co_yield bundles->LoadStreamingAssetManifest();
        InitManifestThenLoad();
    } else {
        InitManifestThenLoad();
    }
}

void UIStart::InitManifestThenLoad() {
    // A manifest that cannot be initialised ends like a failed download.
    ResourceManager::Instance().InitManifest([this] { StartLoadInitialRes(); }, [this] { ShowDownloadFailure(); });
}

void UIStart::OnRecvMsg(PatchMsg msg) {
    patchMsg = msg;
    Engine::Debug::Log("Recv Msg " + Patch::PatchMsgName(msg));
}

void UIStart::Update() {
    // The state change comes first, so a phase it starts already shows its progress line in the
    // same frame.
    if (currPatchState != patchMsg) ChangePatchState();
    if (downloadingPatch) {
        if (mainProgress) mainProgress->SetProgress(static_cast<float>(patcher->DownloadedCount));
        SetMsg(DownloadLine(patcher->DownloadedSize, patcher->UpdateSize()));
    } else if (loadingInitialRes) {
        auto& rm = ResourceManager::Instance();
        if (mainProgress) mainProgress->SetProgress(static_cast<float>(rm.LoadFinishResCount()));
        SetMsg(fmt::format("正在加载初始资源 {}/{}", rm.LoadFinishResCount(), rm.TotalResCount()));
        CheckInitialResLoadFinish();
    }
}

void UIStart::ChangePatchState() {
    // Stored before acting, so that each change is handled once and not again on the next frame.
    currPatchState = patchMsg;
    switch (patchMsg) {
        case PatchMsg::UpToDate:
        case PatchMsg::NothingToDownload:
            // The repair request is dropped when the patcher reports nothing left to fetch. The
            // failure branches leave it standing.
            GameConfig::SetNeedRepairResource(false);
            downloadingPatch = false;
            SetMsg("");
            HideBar();
            InitManifestThenLoad();
            break;
        case PatchMsg::PatchUpdate:
            // Only carrier data raises the question; any other reachability value starts the
            // download at once. Refusing quits, because the game cannot run without the update.
            if (Engine::Application::InternetReachability() != Engine::NetworkReachability::ReachableViaCarrierDataNetwork) {
                StartDownloadPatch();
            } else {
                UIDialogPackage::Instance()->Show(
                    MobileNetworkMessage(patcher->UpdateSize()),
                    [this](bool ok) {
                        if (ok) StartDownloadPatch();
                        else Quit();
                    },
                    true, Text("CS_OK"), true, Text("CS_Cancel"), "");
            }
            break;
        case PatchMsg::ForceAppUpdate:
            // There is a single button, so the answer is ignored. The game keeps running once the
            // address has been handed to the system, and quits if it is empty or refused.
            UIDialogPackage::Instance()->Show(
                Text("CS_AppVerTooLow"),
                [this](bool) {
                    if (patcher->UpdateURL().empty() || !StoreLink::Open(patcher->UpdateURL())) Quit();
                },
                true, Text("CS_OK"), false, "", "");
            break;
        case PatchMsg::AssetBundleDownloadFailed:
        case PatchMsg::PListDownloadFailed:
        case PatchMsg::ManifestDownloadFailed:
        case PatchMsg::ReadStreamingMD5Failed:
        case PatchMsg::ReadLocalMD5Failed:
            ShowDownloadFailure();
            break;
        default: break;
    }
}

// Both buttons lead to the same end: the callback ignores the answer and quits.
void UIStart::ShowDownloadFailure() {
    SetMsg(Text("CS_ResDownloadException"));
    UIDialogPackage::Instance()->Show(
        Text("CS_ResDownloadFailed"), [](bool) { Quit(); }, true, Text("CS_OK"), true, Text("CS_Cancel"), "");
}

void UIStart::StartDownloadPatch() {
    downloadingPatch = true;
    // The range is the number of files to fetch, matching the DownloadedCount that Update feeds to
    // the bar.
    ShowBar(static_cast<float>(patcher->UpdateCount()));
    StartCoroutine(patcher->DownloadAssetBundles(Engine::Ref<Engine::ScriptComponent>(this), [this](PatchMsg msg) { OnRecvMsg(msg); }));
}

void UIStart::StartLoadInitialRes() {
    loadingInitialRes = true;
    auto& rm = ResourceManager::Instance();
    // The total for the bar is read after the preload has been started; keep this order.
    rm.PreloadInitialRes();
    ShowBar(static_cast<float>(rm.TotalResCount()));
}

void UIStart::CheckInitialResLoadFinish() {
    auto& rm = ResourceManager::Instance();
    // The comparison also lets an empty set through: 0 of 0 counts as finished on the first check.
    // The flag is cleared before entering the game, so that later frames do not call StartGame
    // again.
    if (rm.LoadFinishResCount() >= rm.TotalResCount()) {
        loadingInitialRes = false;
        StartEnterGame();
    }
}

void UIStart::StartEnterGame() {
    enteringGame = true;
    if (GameLauncher* launcher = GameLauncher::Instance()) launcher->StartGame();
    // Written again because the patch may have changed the local patch version since Awake.
    ShowVersionInfo();
    SetMsg("");
    HideBar();
}

void UIStart::OnClickRepair() {
    UIDialogPackage::Instance()->Show(
        Text("CS_RepairDataEnsure"),
        [](bool ok) {
            if (!ok) return;
            // The flag is set before the reload is requested, so that the restarted update finds
            // it and passes it to StartPatch. The launcher carries out the reload on a later
            // frame, not inside this callback.
            GameConfig::SetNeedRepairResource(true);
            if (GameLauncher* launcher = GameLauncher::Instance()) launcher->ReloadGameLua();
        },
        true, Text("CS_OK"), true, Text("CS_Cancel"), "");
}

void UIStart::PlayStartAudio() {
    // Stays silent when the object has no audio source.
    if (auto audio = GetComponent<Engine::AudioSource>()) audio->Play();
}

}  // namespace QXGame
