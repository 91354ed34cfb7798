#include "framework/patch/Patcher.h"

#include "engine/core/Debug.h"
#include "engine/net/WebRequest.h"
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
#include "framework/config/BuildSetting.h"
#include "framework/config/HotfixDllConfig.h"
#include "framework/patch/AssetBundleTask.h"
#include "framework/patch/CodeBundleCheck.h"
#include "framework/resource/AssetBundleLoader.h"
#include "framework/resource/BinaryReader.h"
#include "framework/resource/ResourceManager.h"
#include "framework/resource/ResourceManagerImp_AB.h"
#include "framework/common/AsyncTaskPool.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>

namespace QXGame::Patch {

using Common::FrameworkUtils;
using Engine::Debug;

namespace {
const char* BoolText(bool b) { return b ? "True" : "False"; }
void Send(const Patcher::RecvMsg& onRecvMsg, PatchMsg msg) {
    if (onRecvMsg) onRecvMsg(msg);
}
std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}
std::shared_ptr<Resource::MasterManifest> CurrentManifest() {
    auto* imp = Resource::ResourceManagerImp_AB::Instance();
    return imp ? imp->Manifest() : nullptr;
}
}  // namespace

Patcher::Patcher() {
    Resource::AssetBundleLoader::SetPatchURLSource([] { return Patcher::Instance().PatchURL(); });
}

// ---- addresses ----

std::string Patcher::GetResourceURL() const {
    if (m_ResourceURL.empty()) return {};
    size_t count = m_ResourceURL.size();
    size_t index = static_cast<size_t>(static_cast<uint32_t>(m_URLIndex)) % count;
    const std::string& url = m_ResourceURL[index];
    if (Checking || whiteCheck) return url;
    return url + "/" + Resource::ResourceManager::Instance().ResDatabase();
}

std::string Patcher::PatchURL() const {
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
    std::filesystem::create_directories(Config::PatchSetting::Instance().PatchFullPath(), ec);
    if (ec) Debug::LogError("Can not create the patch folder " + Config::PatchSetting::Instance().PatchFullPath() + ": " + ec.message());
}

// ---- local version ----

std::string Patcher::GetLocalPatchVersion() {
    if (auto stored = LocalPatchFiles::ReadVersion()) return *stored;
    return ApplicationVersion::Instance().PatchVersion();
}

bool Patcher::SaveLocalPatchVersion(const std::string& version) { return LocalPatchFiles::WriteVersion(version); }

bool Patcher::CheckNewPackage() {
    std::string stored = FrameworkUtils::GetString("LocalPackageVersion");
    if (stored.empty()) return true;
    return VersionOrder::Compare(Engine::Application::Version(), stored) > 0;
}

// ---- the update check ----

bool Patcher::ApplyPatchList(const PatchList& list, RecvMsg& OnRecvMsg) {
    (void)OnRecvMsg;
    std::string appVersion = Engine::Application::Version();
    Checking = appVersion == list.CheckAppVersion();
    Debug::Log(fmt::format("是否是审核包：{0}, ", BoolText(Checking)) + "本地包版本：" + appVersion + "， " + "string" + "审核版本：" +
               list.CheckAppVersion() + "， " + "string");
    remotePatchVer = whiteListDevice ? list.WhiteListPathVersion() : list.PatchVersion();
    m_TargetSource = whiteListDevice ? "white_list_patch_version" : "patch_version";
    if (Checking) {
        remotePatchVer = list.CheckPatchVersion();
        m_TargetSource = "check_patch_version";
    }
    m_ResourceURL = Checking ? list.CheckPatchUrls().value_or(std::vector<std::string>{}) : list.PatchUrls().value_or(std::vector<std::string>{});
    m_UpdateURL = list.DownloadUrl();
    return true;
}

Engine::Routine Patcher::CheckUpdate(std::function<void(bool, bool)> callback, RecvMsg OnRecvMsg) {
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
    ApplyPatchList(patchList, OnRecvMsg);
    std::string appVersion = Engine::Application::Version();

    bool repair = false;
    if (CheckNewPackage()) {
        FrameworkUtils::SetString("LocalPackageVersion", appVersion);
        FrameworkUtils::SaveLocalData();
        repair = true;
    } else if (!RemoteDocument::IsInt32(local)) {
        // A local version that is no number says nothing about the folder: check everything.
        Debug::LogError("本地PatchVersion不是数字：" + local);
        repair = true;
    } else {
        repair = FrameworkUtils::ParseInt32(local) < FrameworkUtils::ParseInt32(patchList.ForceRepairPathVersion());
    }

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

    whiteCheck = false;
    std::string hotfixVersion = patchList.GetSwitch("whiteList_Hotfix_Version").value_or("");
    if (!hotfixVersion.empty()) {
        std::string hotfixUrl = patchList.GetSwitch("whiteList_Hotfix_Url").value_or("");
        if (!hotfixUrl.empty() && whiteListDevice) {
            Debug::Log("进入白名单热更状态，更新版本 " + local + "--->" + hotfixVersion);
            remotePatchVer = hotfixVersion;
            m_TargetSource = "whiteList_Hotfix_Version";
            m_ResourceURL = {hotfixUrl};
            whiteCheck = true;
        }
    }
    if (!TargetUsable() || m_ResourceURL.empty()) {
        if (m_ResourceURL.empty()) Debug::LogError("plist文件解析失败，资源地址列表为空！");
        Send(OnRecvMsg, PatchMsg::PListDownloadFailed);
        done(false, false);
        co_return;
    }

    Send(OnRecvMsg, ResourceRepairing || remotePatchVer != local ? PatchMsg::PatchVersionChange : PatchMsg::PatchVersionUnChange);
    done(true, repair);
}

Engine::Routine Patcher::DownloadLists(PatchList& patchList, RecvMsg OnRecvMsg) {
    WhiteList whiteList;
    co_yield whiteList.Download();
    whiteListDevice = whiteList.IsInWhiteList(Engine::Device::Facts().deviceUniqueIdentifier);
    co_yield patchList.Download();
    if (!patchList.PlistLoaded()) Send(OnRecvMsg, PatchMsg::PListDownloadFailed);
}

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
    Debug::LogError("plist文件解析失败，版本号不是数字：" + m_TargetSource + " = " + remotePatchVer);
    return false;
}

void Patcher::CheckPatch(RecvMsg onRecvMsg) {
    GameLauncher* launcher = GameLauncher::Instance();
    if (!launcher) throw std::logic_error("CheckPatch needs the boot component");
    launcher->StartCoroutine(CheckUpdate([](bool, bool) {}, std::move(onRecvMsg)));
}

}  // namespace QXGame::Patch

namespace QXGame::Patch {

// ---- comparing with the local state ----

void Patcher::CompareLocalPatchVersion(std::function<void(bool)> callback, RecvMsg OnRecvMsg) {
    (void)OnRecvMsg;
    bool ignore = FrameworkUtils::GetInt(Config::GameConfig::IgnoreHotfixKey, 0) > 0;
    bool special = specialRepair && specialRepair->HasSpecialRepair();
    auto* imp = Resource::ResourceManagerImp_AB::Instance();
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
    ReadLocalAssetBundleMD5();
    if (m_LocalMD5Discarded || DropAlteredCodeBundles()) {
        // Without the table nothing says which downloaded bundles to read: rebuild it.
        callback(true);
        return;
    }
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
    ResourceRepairing = repairState;
    bool goOn = false;
    co_yield CheckUpdate(
        [&](bool g, bool repair) {
            goOn = g;
            if (repair && !repairState) {
                repairState = true;
                ResourceRepairing = true;
            }
        },
        onRecvMsg);
    if (!goOn) co_return;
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

// ---- the manifest ----

Engine::Routine Patcher::DownloadMasterManifest(std::function<void(bool)> callback) {
    std::string address = PatchURL() + "/" + Config::GameConfig::MasterManifestName();
    Debug::Log("下载 MasterManifest 文件，URL：" + address);
    auto request = RemoteDocument::Request(Utils::GetRandomURL(address), RemoteDocument::MaxManifestBytes);
    Engine::AbortOnExit abortManifest(request);
    co_yield request->SendWebRequest();
    if (!request->GetError().empty()) {
        Debug::LogError("Download MasterManifest failed, " + address);
        callback(false);
        co_return;
    }
    auto signature = RemoteDocument::Request(Utils::GetRandomURL(address + ReleaseStatement::FileSuffix), ReleaseStatement::MaxDocumentBytes);
    Engine::AbortOnExit abortSignature(signature);
    co_yield signature->SendWebRequest();
    std::string why;
    std::optional<AcceptedRelease> release;
    if (!signature->GetError().empty()) {
        why = "no release statement: " + signature->GetError();
    } else {
        std::string patchUrl = PatchURL();
        ReleaseStatement::Run run{remotePatchVer, patchUrl.substr(patchUrl.find_last_of('/') + 1), address};
        release = InstalledRelease::AcceptDownload(signature->GetData(), request->GetData(), run, why);
    }
    if (!release) {
        // Refused like a failed download: nothing of it reaches the back end or the disk.
        Debug::LogError("MasterManifest signature check failed, " + address + ": " + why);
        callback(false);
        co_return;
    }
    auto* imp = Resource::ResourceManagerImp_AB::Instance();
    bool loaded = imp && imp->LoadManifestFromMemory(release->manifest);
    if (loaded) m_Release = std::move(release);
    callback(loaded);
}

bool Patcher::OnDownloadMasterManifestError() {
    ++m_URLIndex;
    if (m_ResourceURL.empty()) return true;
    return static_cast<uint32_t>(m_URLIndex) % m_ResourceURL.size() == 0;
}

Engine::Routine Patcher::UpdateManifest(std::function<void(bool)> callback, RecvMsg OnRecvMsg) {
    for (;;) {
        bool ok = false;
        co_yield DownloadMasterManifest([&](bool r) { ok = r; });
        if (ok) {
            if (callback) callback(true);
            co_return;
        }
        if (OnDownloadMasterManifestError()) {
            Send(OnRecvMsg, PatchMsg::ManifestDownloadFailed);
            if (callback) callback(false);
            co_return;
        }
    }
}

Engine::Routine Patcher::LoadManifest(RecvMsg OnRecvMsg) { co_yield UpdateManifest(nullptr, std::move(OnRecvMsg)); }

// ---- the MD5 tables ----

Engine::Routine Patcher::ReadStreamingAssetBundleMD5(std::function<void(bool)> callback) {
    m_StreamingAssetMD5.Clear();
    std::optional<std::string> bytes;
    co_yield Utils::ReadStreamingAsset(Config::GameConfig::MD5FileName(), [&](const std::vector<uint8_t>* data) {
        if (data) bytes.emplace(data->begin(), data->end());
    });
    if (!bytes) {
        callback(true);
        co_return;
    }
    Resource::BinaryReader reader(std::move(*bytes));
    callback(m_StreamingAssetMD5.Deserialize(reader));
}

bool Patcher::ReadLocalAssetBundleMD5() {
    m_LocalAssetMD5.Clear();
    m_LocalMD5Discarded = false;
    std::string path = LocalPatchFiles::MD5FilePath();
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return true;
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Resource::BinaryReader reader(std::move(bytes));
    if (!m_LocalAssetMD5.Deserialize(reader)) {
        // An unreadable table would block every later run, a repair too: start from
        // nothing downloaded; every bundle gets checked and fetched again.
        Debug::LogError("本地AssetBundleMD5无法解析，已丢弃，按未下载处理：" + path);
        m_LocalAssetMD5.Clear();
        m_LocalMD5Discarded = true;
    }
    return true;
}

bool Patcher::SaveLocalAssetBundleMD5() { return LocalPatchFiles::WriteMD5Table(m_LocalAssetMD5); }

bool Patcher::SaveLocalMasterManifest() {
    // The bytes the statement vouches for, not a new serialisation of them.
    auto& release = Patcher::Instance().m_Release;
    if (release) return InstalledRelease::Write(*release);
    auto manifest = CurrentManifest();
    return manifest && LocalPatchFiles::WriteManifest(*manifest);
}

bool Patcher::LoadInstalledRelease() {
    m_Release.reset();
    bool present = false;
    std::string why;
    auto installed = InstalledRelease::Read(GetLocalPatchVersion(), present, why);
    if (!installed) {
        if (present) Debug::LogError("本地 MasterManifest 未通过发布声明校验，重新下载：" + why);
        return false;
    }
    auto* imp = Resource::ResourceManagerImp_AB::Instance();
    if (!imp || !imp->LoadManifestFromMemory(installed->manifest)) return false;
    m_Release = std::move(installed);
    return true;
}

bool Patcher::DropAlteredCodeBundles() {
    auto manifest = CurrentManifest();
    if (!manifest) return false;
    auto altered = CodeBundleCheck::AlteredCodeBundles(*manifest, m_LocalAssetMD5);
    for (auto& name : altered) {
        Debug::LogError("代码资源包与 MasterManifest 不符，重新下载：" + name);
        CodeBundleCheck::Forget(name);
    }
    return !altered.empty();
}

void Patcher::SetBundleReadSource() {
    auto manifest = CurrentManifest();
    if (!manifest) return;
    for (auto& [name, md5] : m_LocalAssetMD5.Pairs().Pairs()) manifest->SetReadSource(name);
}

void Patcher::OnAssetBundleDownload(const Resource::AssetBundleLoader& loader) {
    DownloadedCount += 1;
    DownloadedSize += loader.Size;
    m_LocalAssetMD5.Set(loader.Name, loader.MD5);
    Debug::Log(fmt::format("DownLoad assetbundle {0} succ", loader.Name));
}

// ---- the update list and the download ----

void Patcher::QueueBundle(const std::shared_ptr<Resource::AssetBundleLoader>& loader) {
    m_Tasks.push_back(std::make_shared<AssetBundleTask>(loader));
    if (hasAssemblyHotfixLoaded && !hasAssemblyChanged) {
        std::string path = Lower(loader->FilePath());
        for (auto& dll : HotfixDllConfig::Instance().hotfixDllList) {
            if (path.find(Lower(dll)) != std::string::npos) {
                hasAssemblyChanged = true;
                break;
            }
        }
    }
    m_UpdateSize += loader->Size;
    m_UpdateCount += 1;
}

void Patcher::BeginUpdate() {
    // The saved manifest marks a complete update: while it is absent the next start
    // fetches the manifest and compares every bundle again, whatever the version says.
    std::error_code ec;
    std::filesystem::remove(LocalPatchFiles::ManifestFilePath(), ec);
}

bool Patcher::FinishUpdate() {
    // Table, then version, then the manifest that marks them complete.
    bool saved = SaveLocalAssetBundleMD5() && SaveLocalPatchVersion(remotePatchVer) && SaveLocalMasterManifest();
    if (!saved) {
        Debug::LogError("补丁文件保存失败：" + LocalPatchFiles::PatchFolder());
        return false;
    }
    ResourceRepairing = false;
    SetBundleReadSource();
    if (specialRepair) specialRepair->RepairFinish();
    FrameworkUtils::SaveLocalData();
    AssetBundleTask::RemoveStaging(LocalPatchFiles::PatchFolder() + "/" + Config::GameConfig::AssetBundleFolder);
    if (!m_Repairing.empty()) {
        std::string names;
        for (auto& n : m_Repairing) names += (names.empty() ? "" : ", ") + n;
        Debug::Log("已修复资源：" + names);
        m_Repairing.clear();
    }
    return true;
}

Engine::Routine Patcher::ReadBothMD5Tables(RecvMsg OnRecvMsg, bool& ready) {
    bool ok = false;
    co_yield ReadStreamingAssetBundleMD5([&](bool r) { ok = r; });
    if (!ok) {
        Send(OnRecvMsg, PatchMsg::ReadStreamingMD5Failed);
        co_return;
    }
    if (!ReadLocalAssetBundleMD5()) {
        Send(OnRecvMsg, PatchMsg::ReadLocalMD5Failed);
        co_return;
    }
    ready = true;
}

Engine::Routine Patcher::BuildAssetUpdateList(std::function<void(bool)> callback, RecvMsg OnRecvMsg, bool repairState) {
    (void)callback;
    bool ready = false;
    co_yield ReadBothMD5Tables(OnRecvMsg, ready);
    if (!ready) co_return;
    DropAlteredCodeBundles();
    auto manifest = CurrentManifest();
    if (!manifest) {
        // Nothing to compare with: saying "up to date" here would record an empty state.
        Debug::LogError("没有可用的 MasterManifest，无法生成更新列表");
        Send(OnRecvMsg, PatchMsg::ManifestDownloadFailed);
        co_return;
    }
    m_Tasks.clear();
    m_UpdateSize = 0;
    m_UpdateCount = 0;
    // Kept until a start's own check has hashed them.
    const std::set<std::string> unreadable = UnreadableBundles::Names();
    for (auto& loader : manifest->AssetBundleList) {
        std::optional<std::string> local = m_LocalAssetMD5.Get(loader->Name);
        bool special = specialRepair && specialRepair->NeedRepair(loader->Name);
        if (!repairState && !special && local) {
            std::string problem = RecordedBundleCheck::Problem(*loader, *local, unreadable.count(loader->Name) != 0);
            if (problem.empty()) continue;
            if (*local == loader->MD5) {
                Debug::LogWarning("资源文件无法读取，重新下载：" + loader->Name + "（" + problem + "）");
                if (std::find(m_Repairing.begin(), m_Repairing.end(), loader->Name) == m_Repairing.end()) m_Repairing.push_back(loader->Name);
            }
        }
        if (m_StreamingAssetMD5.Get(loader->Name) == loader->MD5) {
            m_LocalAssetMD5.Remove(loader->Name);
            continue;
        }
        QueueBundle(loader);
    }
    if (m_UpdateCount > 0) {
        Send(OnRecvMsg, PatchMsg::PatchUpdate);
        co_return;
    }
    BeginUpdate();
    Send(OnRecvMsg, FinishUpdate() ? PatchMsg::UpToDate : PatchMsg::AssetBundleDownloadFailed);
}

Engine::Routine Patcher::DownloadAssetBundles(Engine::Ref<Engine::ScriptComponent> coObj, RecvMsg OnRecvMsg) {
    if (m_Tasks.empty()) {
        Send(OnRecvMsg, PatchMsg::NothingToDownload);
        co_return;
    }
    // A queued bundle's file is about to be replaced: its old entry must not outlive it
    // if the run is killed before the table is saved again.
    for (auto& task : m_Tasks)
        if (auto* t = dynamic_cast<AssetBundleTask*>(task.get())) m_LocalAssetMD5.Remove(t->loader->Name);
    SaveLocalAssetBundleMD5();
    BeginUpdate();

    const int slots = std::max(Config::GameConfig::ResDownloadThread, 1);
    const int queued = static_cast<int>(m_Tasks.size());
    auto pool = std::make_unique<AsyncTaskPool>(coObj, slots, m_Tasks);
    m_Tasks.clear();
    pool->StartAllTasks();
    DownloadedCount = 0;
    DownloadedSize = 0;
    // Bundles are recorded as they land, so a start killed mid-download keeps them and
    // the next one fetches only what is still missing. A record is a synced rewrite of
    // the table on the main thread: while bundles still wait for a slot they land in
    // quick succession and are recorded once a second (a kill costs at most that
    // second's bundles again); once every remaining one is in flight, each landing is
    // recorded at the next poll.
    using Clock = std::chrono::steady_clock;
    int recorded = 0;
    Clock::time_point lastRecord = Clock::now();
    while (!pool->IsClear()) {
        co_yield Engine::WaitForSeconds(0.1f);
        if (DownloadedCount == recorded) continue;
        bool lastOnes = queued - DownloadedCount <= slots;
        if (!lastOnes && Clock::now() - lastRecord < std::chrono::seconds(1)) continue;
        recorded = DownloadedCount;
        SaveLocalAssetBundleMD5();
        lastRecord = Clock::now();
    }

    if (pool->HasFailedTasks()) {
        // The bundles saved so far stay recorded; without the manifest the next start
        // fetches it again and queues only what is still missing.
        SaveLocalAssetBundleMD5();
        Send(OnRecvMsg, PatchMsg::AssetBundleDownloadFailed);
        co_return;
    }
    Send(OnRecvMsg, FinishUpdate() ? PatchMsg::UpToDate : PatchMsg::AssetBundleDownloadFailed);
}

Engine::Routine Patcher::CheckLuaMD5(RecvMsg OnRecvMsg) {
    bool ready = false;
    co_yield ReadBothMD5Tables(OnRecvMsg, ready);
    if (!ready) co_return;
    m_Tasks.clear();
    m_UpdateSize = 0;
    m_UpdateCount = 0;
    std::string name = Config::BuildSetting::Instance().LuaBundleName + Config::BuildSetting::Instance().abExtName;
    auto manifest = CurrentManifest();
    auto it = manifest ? manifest->AssetBundleMap.find(name) : decltype(manifest->AssetBundleMap)::iterator{};
    if (!manifest || it == manifest->AssetBundleMap.end()) {
        Send(OnRecvMsg, PatchMsg::ReadLocalMD5Failed);
        co_return;
    }
    auto loader = it->second;
    std::string hash = Utils::GetFileHash(loader->PersistentDataPath());
    Debug::Log("check ab ：" + hash);
    if (!(hash == loader->MD5 && loader->IsExist())) {
        if (m_StreamingAssetMD5.Get(name) == loader->MD5) m_LocalAssetMD5.Remove(name);
        else QueueBundle(loader);
    }
    Send(OnRecvMsg, m_UpdateCount > 0 ? PatchMsg::PatchUpdate : PatchMsg::UpToDate);
}

}  // namespace QXGame::Patch
