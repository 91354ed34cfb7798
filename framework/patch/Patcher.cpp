/*
 * Decides whether a patch run is needed, from where and to which version, and leads the run.
 * StartPatch is the full path: CheckUpdate downloads the lists and picks the target,
 * CompareLocalPatchVersion holds it against the installed state, then the manifest and the update
 * list follow. The steps share member state such as remotePatchVer, m_ResourceURL, Checking and
 * ResourceRepairing, so their order matters. Downloading and applying are handed to m_Downloader,
 * which works on this same object.
 */
#include "framework/patch/Patcher.h"

#include "engine/core/Debug.h"
#include "engine/platform/Application.h"
#include "engine/platform/Device.h"
#include "engine/platform/SettingsStore.h"
#include "framework/common/FrameworkUtils.h"
#include "framework/common/Utils.h"
#include "framework/config/ApplicationVersion.h"
#include "framework/config/GameConfig.h"
#include "framework/config/PatchSetting.h"
#include "framework/launcher/GameLauncher.h"
#include "framework/patch/LocalPatchFiles.h"
#include "framework/patch/PatchList.h"
#include "framework/patch/RecordedBundleCheck.h"
#include "framework/patch/UnreadableBundles.h"
#include "framework/patch/VersionOrder.h"
#include "framework/patch/RemoteDocument.h"
#include "framework/patch/WhiteList.h"
#include "framework/patch/CodeBundleCheck.h"
#include "framework/resource/AssetBundleLoader.h"
#include "framework/resource/ResourceManager.h"
#include "framework/resource/ResourceManagerImp_AB.h"

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>

namespace QXGame::Patch {

using Common::FrameworkUtils;
using Engine::Debug;

namespace {
const char* BoolText(bool b) { return b ? "True" : "False"; }
void Send(const Patcher::RecvMsg& onRecvMsg, PatchMsg msg) {
    if (onRecvMsg) onRecvMsg(msg);
}
// Null when there is no bundle resource manager; both Drop methods below then have nothing to
// compare with and report no finding.
std::shared_ptr<Resource::MasterManifest> CurrentManifest() {
    auto* imp = Resource::ResourceManagerImp_AB::Instance();
    return imp ? imp->Manifest() : nullptr;
}
}  // namespace

Patcher::Patcher() {
    // The lambda calls Instance() only when an address is wanted, not while this constructor is
    // still running, and so it sees the URL list and index of that moment.
    Resource::AssetBundleLoader::SetPatchURLSource([] { return Patcher::Instance().PatchURL(); });
}

// ---- addresses ----

std::string Patcher::GetResourceURL() const {
    if (m_ResourceURL.empty()) return {};
    size_t count = m_ResourceURL.size();
    // The unsigned cast keeps the index in range whatever m_URLIndex holds: with two URLs, 3 picks
    // entry 1, and -1 becomes 4294967295 and also picks entry 1.
    size_t index = static_cast<size_t>(static_cast<uint32_t>(m_URLIndex)) % count;
    const std::string& url = m_ResourceURL[index];
    // Review and white-list hotfix addresses are used as they stand, while an ordinary one gets
    // the ResDatabase folder appended. Checking and whiteCheck must therefore be settled before
    // the first download.
    if (Checking || whiteCheck) return url;
    return url + "/" + Resource::ResourceManager::Instance().ResDatabase();
}

std::string Patcher::PatchURL() const {
    // The default for each platform not named in the switch. With base address "base" and database
    // "db", an iPhone gets base/db/IOS and an Android device base/db/Android.
    const char* folder = "Android";
    switch (Engine::Application::Platform()) {
        case Engine::RuntimePlatform::IPhonePlayer: folder = "IOS"; break;
        case Engine::RuntimePlatform::WebGLPlayer: folder = "WebGL"; break;
        default: break;
    }
    return GetResourceURL() + "/" + folder;
}

void Patcher::PreInit() {
    Resource::AssetBundleLoader::SetPatchURLSource([] { return Patcher::Instance().PatchURL(); });
    UnreadableBundles::Listen();
    std::error_code ec;
    // An existing folder is no error. A failure is only logged, and startup goes on.
    std::filesystem::create_directories(Config::PatchSetting::Instance().PatchFullPath(), ec);
    if (ec) Debug::LogError("Can not create the patch folder " + Config::PatchSetting::Instance().PatchFullPath() + ": " + ec.message());
}

// ---- local version ----

std::string Patcher::GetLocalPatchVersion() {
    // The version stored in the patch folder wins; until one has been written, the version shipped
    // with the package counts as the local one.
    if (auto stored = LocalPatchFiles::ReadVersion()) return *stored;
    return ApplicationVersion::Instance().PatchVersion();
}

bool Patcher::SaveLocalPatchVersion(const std::string& version) { return LocalPatchFiles::WriteVersion(version); }

bool Patcher::CheckNewPackage() {
    std::string stored = FrameworkUtils::GetString("LocalPackageVersion");
    // No stored version means this check has not been passed on this device before, which counts
    // as a new package. Otherwise only a higher version does: 1.3.0 over a stored 1.2.0 is new,
    // the same or a lower one is not.
    if (stored.empty()) return true;
    return VersionOrder::Compare(Engine::Application::Version(), stored) > 0;
}

// ---- the update check ----

bool Patcher::ApplyPatchList(const PatchList& list, RecvMsg& OnRecvMsg) {
    (void)OnRecvMsg;
    std::string appVersion = Engine::Application::Version();
    // Compared as text, so the review version must match the application version exactly; 1.2 and
    // 1.2.0 are different here.
    Checking = appVersion == list.CheckAppVersion();
    Debug::Log(fmt::format("是否是审核包：{0}, ", BoolText(Checking)) + "本地包版本：" + appVersion + "， " + "string" + "审核版本：" +
               list.CheckAppVersion() + "， " + "string");
    // The review version is assigned last and so wins over the white list: a white-listed device
    // running the build under review gets check_patch_version. m_TargetSource follows each choice,
    // because TargetUsable names it in its error.
    remotePatchVer = whiteListDevice ? list.WhiteListPathVersion() : list.PatchVersion();
    m_TargetSource = whiteListDevice ? "white_list_patch_version" : "patch_version";
    if (Checking) {
        remotePatchVer = list.CheckPatchVersion();
        m_TargetSource = "check_patch_version";
    }
    // Absent lists become empty ones here; ApplyPatchList does not refuse them, its callers test
    // m_ResourceURL afterwards.
    m_ResourceURL = Checking ? list.CheckPatchUrls().value_or(std::vector<std::string>{}) : list.PatchUrls().value_or(std::vector<std::string>{});
    m_UpdateURL = list.DownloadUrl();
    return true;
}

Engine::Routine Patcher::CheckUpdate(std::function<void(bool, bool)> callback, RecvMsg OnRecvMsg) {
    // The first flag tells whether the run may go on, the second whether a repair is due. Each way
    // out of this routine calls it once, and after a failure message was sent the first flag is
    // false.
    auto done = [&](bool goOn, bool repair) {
        if (callback) callback(goOn, repair);
    };
    PatchList patchList;
    co_yield DownloadLists(patchList, OnRecvMsg);
    if (!patchList.PlistLoaded()) {
        done(false, false);
        co_return;
    }

    specialRepair = std::make_unique<SpecialRepair>();
    co_yield specialRepair->Download();

    std::string local = GetLocalPatchVersion();
    // Has to come after DownloadLists, which sets whiteListDevice, and before the checks below,
    // which read Checking and remotePatchVer.
    ApplyPatchList(patchList, OnRecvMsg);
    std::string appVersion = Engine::Application::Version();

    bool repair = false;
    if (CheckNewPackage()) {
        // Recorded at once, so the next check with the same package no longer sees it as new.
        FrameworkUtils::SetString("LocalPackageVersion", appVersion);
        FrameworkUtils::SaveLocalData();
        repair = true;
    } else if (!RemoteDocument::IsInt32(local)) {
        // A local version that is no number says nothing about the folder: check everything.
        Debug::LogError("本地PatchVersion不是数字：" + local);
        repair = true;
    } else {
        // Strictly below the threshold: with a forced repair version of 42, local version 41 is
        // repaired and 42 is not. ParseChannel has already made sure that the threshold is a
        // number.
        repair = FrameworkUtils::ParseInt32(local) < FrameworkUtils::ParseInt32(patchList.ForceRepairPathVersion());
    }

    // The build under review may run whatever the minimum says. Otherwise application 1.2.0
    // against a minimum of 1.3.0 ends here with ForceAppUpdate.
    bool mayRun = Checking || VersionOrder::Compare(appVersion, patchList.MinVersion()) >= 0;
    if (!mayRun) {
        Debug::Log("需要更包，本地版本：" + appVersion + ", 本地渠道名称：" + ApplicationVersion::Instance().ChannelID() + "， Plist渠道名称：" +
                   patchList.ChannelName() + "，  最低支持版本：" + patchList.MinVersion());
        Send(OnRecvMsg, PatchMsg::ForceAppUpdate);
        done(false, repair);
        co_return;
    }

    Debug::Log(fmt::format("是否是审核包：{0}, ", BoolText(Checking)) +
               fmt::format("ResourceRepairing：{0}  强制修复状态：{1}  强制修复Version: {2} ", BoolText(ResourceRepairing), BoolText(repair),
                           patchList.ForceRepairPathVersion()) +
               "remotePatchVer：" + remotePatchVer + "  LocalPatchVer: " + local);

    // Reset on each check, since an earlier one may have set it, and GetResourceURL would then
    // leave out the database folder.
    whiteCheck = false;
    std::string hotfixVersion = patchList.GetSwitch("whiteList_Hotfix_Version").value_or("");
    if (!hotfixVersion.empty()) {
        std::string hotfixUrl = patchList.GetSwitch("whiteList_Hotfix_Url").value_or("");
        // Both switches and a white-listed device are required. The override comes after
        // ApplyPatchList and replaces its choice: with patch_version 41 and a hotfix version of
        // 45, the target becomes 45 and the hotfix address the only source.
        if (!hotfixUrl.empty() && whiteListDevice) {
            Debug::Log("进入白名单热更状态，更新版本 " + local + "--->" + hotfixVersion);
            remotePatchVer = hotfixVersion;
            m_TargetSource = "whiteList_Hotfix_Version";
            m_ResourceURL = {hotfixUrl};
            whiteCheck = true;
        }
    }
    // Tested only now because the hotfix switches may have replaced both the target version and
    // the address list.
    if (!TargetUsable() || m_ResourceURL.empty()) {
        if (m_ResourceURL.empty()) Debug::LogError("plist文件解析失败，资源地址列表为空！");
        Send(OnRecvMsg, PatchMsg::PListDownloadFailed);
        done(false, false);
        co_return;
    }

    // A difference in text is enough, in either direction: going from local 41 back to remote 40
    // is a version change too.
    Send(OnRecvMsg, ResourceRepairing || remotePatchVer != local ? PatchMsg::PatchVersionChange : PatchMsg::PatchVersionUnChange);
    done(true, repair);
}

// The list is taken by reference and filled across suspensions, so the caller has to keep it alive
// until this routine ends; both callers hold it in their own frame. It sends the failure message
// itself, and callers only stop.
Engine::Routine Patcher::DownloadLists(PatchList& patchList, RecvMsg OnRecvMsg) {
    WhiteList whiteList;
    co_yield whiteList.Download();
    // Set before the patch list is applied, because ApplyPatchList chooses the target version by
    // it.
    whiteListDevice = whiteList.IsInWhiteList(Engine::Device::Facts().deviceUniqueIdentifier);
    co_yield patchList.Download();
    if (!patchList.PlistLoaded()) Send(OnRecvMsg, PatchMsg::PListDownloadFailed);
}

// Loads the lists and settles target and addresses without comparing versions, looking at the
// hotfix switches or asking for a repair. The outcome is left in the members, and failures are
// reported only by message.
Engine::Routine Patcher::InitPlist(RecvMsg OnRecvMsg) {
    PatchList patchList;
    co_yield DownloadLists(patchList, OnRecvMsg);
    if (!patchList.PlistLoaded()) co_return;
    ApplyPatchList(patchList, OnRecvMsg);
    if (!TargetUsable()) {
        Send(OnRecvMsg, PatchMsg::PListDownloadFailed);
    } else if (m_ResourceURL.empty()) {
        Debug::LogError("plist文件解析失败，资源地址列表为空！");
        Send(OnRecvMsg, PatchMsg::PListDownloadFailed);
    }
}

bool Patcher::TargetUsable() const {
    // Only the version this device will record must be a number (the local version is
    // also read as one); the patch list's other versions may hold anything.
    if (RemoteDocument::IsInt32(remotePatchVer)) return true;
    // m_TargetSource names the list element or switch the refused value came from, so the log
    // points to the entry to correct.
    Debug::LogError("plist文件解析失败，版本号不是数字：" + m_TargetSource + " = " + remotePatchVer);
    return false;
}

void Patcher::CheckPatch(RecvMsg onRecvMsg) {
    GameLauncher* launcher = GameLauncher::Instance();
    // The routine needs a component to run on, so calling this before the launcher exists throws.
    // The result flags are dropped, and the caller learns the outcome through messages alone.
    if (!launcher) throw std::logic_error("CheckPatch needs the boot component");
    launcher->StartCoroutine(CheckUpdate([](bool, bool) {}, std::move(onRecvMsg)));
}

}  // namespace QXGame::Patch

namespace QXGame::Patch {

// ---- comparing with the local state ----

void Patcher::CompareLocalPatchVersion(std::function<void(bool)> callback, RecvMsg OnRecvMsg) {
    (void)OnRecvMsg;
    // Calls back with true when an update is needed and false when the installed state can be
    // used. The setting read here skips only the version comparison; a missing manifest, a special
    // repair or a repair run still leads to an update.
    bool ignore = FrameworkUtils::GetInt(Config::GameConfig::IgnoreHotfixKey, 0) > 0;
    bool special = specialRepair && specialRepair->HasSpecialRepair();
    auto* imp = Resource::ResourceManagerImp_AB::Instance();
    // More than a test: it loads the installed manifest into the resource manager, where the
    // bundle checks below find it through CurrentManifest.
    bool manifest = imp && LoadInstalledRelease();
    if (!manifest || special || ResourceRepairing) {
        callback(true);
        return;
    }
    std::string local = GetLocalPatchVersion();
    if (!ignore && remotePatchVer != local) {
        callback(true);
        return;
    }
    Debug::Log(fmt::format("Patch 不需要更新 忽略更新：{0}, 资源修复：{1}, 远程PatchVer：{2}, 本地PatchVer：{3}", BoolText(ignore),
                           BoolText(ResourceRepairing), remotePatchVer, local));
    // Must precede the two checks below, which compare the manifest with the table in
    // m_LocalAssetMD5.
    ReadLocalAssetBundleMD5();
    if (m_LocalMD5Discarded || DropAlteredCodeBundles()) {
        // Without the table nothing says which downloaded bundles to read: rebuild it.
        callback(true);
        return;
    }
    // Returns the opposite sense of DropAlteredCodeBundles: true here means nothing had to be
    // dropped.
    if (!DropUnreadableBundles()) {
        callback(true);
        return;
    }
    SetBundleReadSource();
    callback(false);
}

bool Patcher::DropUnreadableBundles() {
    auto manifest = CurrentManifest();
    if (!manifest) return true;
    auto findings = RecordedBundleCheck::Run(*manifest, m_LocalAssetMD5);
    if (findings.empty()) return true;
    for (auto& f : findings) {
        Debug::LogWarning("资源文件无法读取，重新下载：" + f.name + "（" + f.reason + "）");
        // The bundle loses its row in the table, so it no longer counts as installed, and its name
        // joins the list of bundles to repair.
        m_LocalAssetMD5.Remove(f.name);
        m_Repairing.push_back(f.name);
    }
    // The installed state is incomplete from here on: until an update completes, every
    // start fetches the manifest and the bundles still missing.
    SaveLocalAssetBundleMD5();
    BeginUpdate();
    return false;
}

Engine::Routine Patcher::StartPatch(RecvMsg onRecvMsg, bool repairState) {
    // Set before the check, which reads it when it chooses between PatchVersionChange and
    // PatchVersionUnChange.
    ResourceRepairing = repairState;
    bool goOn = false;
    co_yield CheckUpdate(
        [&](bool g, bool repair) {
            goOn = g;
            // The check can turn a normal run into a repair run, never the reverse. Both flags
            // have to change: CompareLocalPatchVersion reads the member, the rest of this routine
            // the parameter.
            if (repair && !repairState) {
                repairState = true;
                ResourceRepairing = true;
            }
        },
        onRecvMsg);
    if (!goOn) co_return;
    // The callback runs before this call returns, so goOn can be read on the next line. Its
    // meaning changes along the way: first that the check passed, here that an update is needed,
    // below that the manifest arrived.
    CompareLocalPatchVersion([&](bool g) { goOn = g; }, onRecvMsg);
    if (!repairState && !goOn) {
        Send(onRecvMsg, PatchMsg::UpToDate);
        co_return;
    }
    co_yield UpdateManifest([&](bool g) { goOn = g; }, onRecvMsg);
    // ManifestDownloadFailed was sent. A repair run ends here as well: going on with the
    // manifest held would record a version this run never installed, and the failure
    // would stay on screen while the run carried on behind it.
    if (!goOn) co_return;
    co_yield BuildAssetUpdateList(nullptr, onRecvMsg, repairState);
}

bool Patcher::LoadInstalledRelease() {
    // Cleared first, so that each failing return leaves no release from an earlier run in place.
    m_Release.reset();
    bool present = false;
    std::string why;
    auto installed = InstalledRelease::Read(GetLocalPatchVersion(), present, why);
    if (!installed) {
        // A release that is simply absent is normal on a fresh install and stays silent; only one
        // that is there but fails its check is logged.
        if (present) Debug::LogError("本地 MasterManifest 未通过发布声明校验，重新下载：" + why);
        return false;
    }
    auto* imp = Resource::ResourceManagerImp_AB::Instance();
    if (!imp || !imp->LoadManifestFromMemory(installed->manifest)) return false;
    // Kept only once the resource manager has accepted the manifest, so m_Release and the loaded
    // manifest belong together.
    m_Release = std::move(installed);
    return true;
}

bool Patcher::DropAlteredCodeBundles() {
    auto manifest = CurrentManifest();
    if (!manifest) return false;
    auto altered = CodeBundleCheck::AlteredCodeBundles(*manifest, m_LocalAssetMD5);
    // Each altered bundle is forgotten, not just the first. The caller answers a true result by
    // starting an update, which fetches them again.
    for (auto& name : altered) {
        Debug::LogError("代码资源包与 MasterManifest 不符，重新下载：" + name);
        CodeBundleCheck::Forget(name);
    }
    return !altered.empty();
}


// ---- download and apply, done by the downloader ----

Engine::Routine Patcher::DownloadMasterManifest(std::function<void(bool)> callback) { return m_Downloader.DownloadMasterManifest(std::move(callback)); }
// These forwarders add no logic. The downloader holds a reference to this Patcher, so what it
// changes is seen by the checks above at once.
bool Patcher::OnDownloadMasterManifestError() { return m_Downloader.OnDownloadMasterManifestError(); }
Engine::Routine Patcher::UpdateManifest(std::function<void(bool)> callback, RecvMsg OnRecvMsg) {
    return m_Downloader.UpdateManifest(std::move(callback), std::move(OnRecvMsg));
}
Engine::Routine Patcher::LoadManifest(RecvMsg OnRecvMsg) { return m_Downloader.LoadManifest(std::move(OnRecvMsg)); }
Engine::Routine Patcher::ReadStreamingAssetBundleMD5(std::function<void(bool)> callback) {
    return m_Downloader.ReadStreamingAssetBundleMD5(std::move(callback));
}
bool Patcher::ReadLocalAssetBundleMD5() { return m_Downloader.ReadLocalAssetBundleMD5(); }
bool Patcher::SaveLocalAssetBundleMD5() { return m_Downloader.SaveLocalAssetBundleMD5(); }
// Goes through Instance(), unlike its neighbours, and so acts on the shared Patcher's downloader.
bool Patcher::SaveLocalMasterManifest() { return Instance().m_Downloader.SaveLocalMasterManifest(); }
void Patcher::SetBundleReadSource() { m_Downloader.SetBundleReadSource(); }
void Patcher::OnAssetBundleDownload(const Resource::AssetBundleLoader& loader) { m_Downloader.OnAssetBundleDownload(loader); }
void Patcher::BeginUpdate() { m_Downloader.BeginUpdate(); }
Engine::Routine Patcher::BuildAssetUpdateList(std::function<void(bool)> callback, RecvMsg OnRecvMsg, bool repairState) {
    return m_Downloader.BuildAssetUpdateList(std::move(callback), std::move(OnRecvMsg), repairState);
}
Engine::Routine Patcher::DownloadAssetBundles(Engine::Ref<Engine::ScriptComponent> coObj, RecvMsg OnRecvMsg) {
    return m_Downloader.DownloadAssetBundles(std::move(coObj), std::move(OnRecvMsg));
}
Engine::Routine Patcher::CheckLuaMD5(RecvMsg OnRecvMsg) { return m_Downloader.CheckLuaMD5(std::move(OnRecvMsg)); }

}  // namespace QXGame::Patch
