#include "framework/patch/PatchDownloader.h"

#include "engine/core/Debug.h"
#include "engine/net/WebRequest.h"
#include "framework/common/AsyncTaskPool.h"
#include "framework/common/FrameworkUtils.h"
#include "framework/common/Utils.h"
#include "framework/config/BuildSetting.h"
#include "framework/config/GameConfig.h"
#include "framework/config/HotfixDllConfig.h"
#include "framework/patch/AssetBundleTask.h"
#include "framework/patch/LocalPatchFiles.h"
#include "framework/patch/Patcher.h"
#include "framework/patch/RecordedBundleCheck.h"
#include "framework/patch/ReleaseStatement.h"
#include "framework/patch/RemoteDocument.h"
#include "framework/patch/UnreadableBundles.h"
#include "framework/resource/AssetBundleLoader.h"
#include "framework/resource/BinaryReader.h"
#include "framework/resource/ResourceManagerImp_AB.h"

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
void Send(const PatchDownloader::RecvMsg& onRecvMsg, PatchMsg msg) {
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

// ---- the manifest ----

Engine::Routine PatchDownloader::DownloadMasterManifest(std::function<void(bool)> callback) {
    std::string address = m_Patcher.PatchURL() + "/" + Config::GameConfig::MasterManifestName();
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
        std::string patchUrl = m_Patcher.PatchURL();
        ReleaseStatement::Run run{m_Patcher.remotePatchVer, patchUrl.substr(patchUrl.find_last_of('/') + 1), address};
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
    if (loaded) m_Patcher.m_Release = std::move(release);
    callback(loaded);
}

bool PatchDownloader::OnDownloadMasterManifestError() {
    ++m_Patcher.m_URLIndex;
    if (m_Patcher.m_ResourceURL.empty()) return true;
    return static_cast<uint32_t>(m_Patcher.m_URLIndex) % m_Patcher.m_ResourceURL.size() == 0;
}

Engine::Routine PatchDownloader::UpdateManifest(std::function<void(bool)> callback, RecvMsg OnRecvMsg) {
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

Engine::Routine PatchDownloader::LoadManifest(RecvMsg OnRecvMsg) { co_yield UpdateManifest(nullptr, std::move(OnRecvMsg)); }

// ---- the MD5 tables ----

Engine::Routine PatchDownloader::ReadStreamingAssetBundleMD5(std::function<void(bool)> callback) {
    m_Patcher.m_StreamingAssetMD5.Clear();
    std::optional<std::string> bytes;
    co_yield Utils::ReadStreamingAsset(Config::GameConfig::MD5FileName(), [&](const std::vector<uint8_t>* data) {
        if (data) bytes.emplace(data->begin(), data->end());
    });
    if (!bytes) {
        callback(true);
        co_return;
    }
    Resource::BinaryReader reader(std::move(*bytes));
    callback(m_Patcher.m_StreamingAssetMD5.Deserialize(reader));
}

bool PatchDownloader::ReadLocalAssetBundleMD5() {
    m_Patcher.m_LocalAssetMD5.Clear();
    m_Patcher.m_LocalMD5Discarded = false;
    std::string path = LocalPatchFiles::MD5FilePath();
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return true;
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Resource::BinaryReader reader(std::move(bytes));
    if (!m_Patcher.m_LocalAssetMD5.Deserialize(reader)) {
        // An unreadable table would block every later run, a repair too: start from
        // nothing downloaded; every bundle gets checked and fetched again.
        Debug::LogError("本地AssetBundleMD5无法解析，已丢弃，按未下载处理：" + path);
        m_Patcher.m_LocalAssetMD5.Clear();
        m_Patcher.m_LocalMD5Discarded = true;
    }
    return true;
}

bool PatchDownloader::SaveLocalAssetBundleMD5() { return LocalPatchFiles::WriteMD5Table(m_Patcher.m_LocalAssetMD5); }

bool PatchDownloader::SaveLocalMasterManifest() {
    // The bytes the statement vouches for, not a new serialisation of them.
    auto& release = m_Patcher.m_Release;
    if (release) return InstalledRelease::Write(*release);
    auto manifest = CurrentManifest();
    return manifest && LocalPatchFiles::WriteManifest(*manifest);
}

void PatchDownloader::SetBundleReadSource() {
    auto manifest = CurrentManifest();
    if (!manifest) return;
    for (auto& [name, md5] : m_Patcher.m_LocalAssetMD5.Pairs().Pairs()) manifest->SetReadSource(name);
}

void PatchDownloader::OnAssetBundleDownload(const Resource::AssetBundleLoader& loader) {
    m_Patcher.DownloadedCount += 1;
    m_Patcher.DownloadedSize += loader.Size;
    m_Patcher.m_LocalAssetMD5.Set(loader.Name, loader.MD5);
    Debug::Log(fmt::format("DownLoad assetbundle {0} succ", loader.Name));
}

// ---- the update list and the download ----

void PatchDownloader::QueueBundle(const std::shared_ptr<Resource::AssetBundleLoader>& loader) {
    m_Patcher.m_Tasks.push_back(std::make_shared<AssetBundleTask>(loader));
    if (m_Patcher.hasAssemblyHotfixLoaded && !m_Patcher.hasAssemblyChanged) {
        std::string path = Lower(loader->FilePath());
        for (auto& dll : HotfixDllConfig::Instance().hotfixDllList) {
            if (path.find(Lower(dll)) != std::string::npos) {
                m_Patcher.hasAssemblyChanged = true;
                break;
            }
        }
    }
    m_Patcher.m_UpdateSize += loader->Size;
    m_Patcher.m_UpdateCount += 1;
}

void PatchDownloader::BeginUpdate() {
    // The saved manifest marks a complete update: while it is absent the next start
    // fetches the manifest and compares every bundle again, whatever the version says.
    std::error_code ec;
    std::filesystem::remove(LocalPatchFiles::ManifestFilePath(), ec);
}

bool PatchDownloader::FinishUpdate() {
    // Table, then version, then the manifest that marks them complete.
    bool saved = SaveLocalAssetBundleMD5() && Patcher::SaveLocalPatchVersion(m_Patcher.remotePatchVer) && SaveLocalMasterManifest();
    if (!saved) {
        Debug::LogError("补丁文件保存失败：" + LocalPatchFiles::PatchFolder());
        return false;
    }
    m_Patcher.ResourceRepairing = false;
    SetBundleReadSource();
    if (m_Patcher.specialRepair) m_Patcher.specialRepair->RepairFinish();
    FrameworkUtils::SaveLocalData();
    AssetBundleTask::RemoveStaging(LocalPatchFiles::PatchFolder() + "/" + Config::GameConfig::AssetBundleFolder);
    if (!m_Patcher.m_Repairing.empty()) {
        std::string names;
        for (auto& n : m_Patcher.m_Repairing) names += (names.empty() ? "" : ", ") + n;
        Debug::Log("已修复资源：" + names);
        m_Patcher.m_Repairing.clear();
    }
    return true;
}

Engine::Routine PatchDownloader::ReadBothMD5Tables(RecvMsg OnRecvMsg, bool& ready) {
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

Engine::Routine PatchDownloader::BuildAssetUpdateList(std::function<void(bool)> callback, RecvMsg OnRecvMsg, bool repairState) {
    (void)callback;
    bool ready = false;
    co_yield ReadBothMD5Tables(OnRecvMsg, ready);
    if (!ready) co_return;
    m_Patcher.DropAlteredCodeBundles();
    auto manifest = CurrentManifest();
    if (!manifest) {
        // Nothing to compare with: saying "up to date" here would record an empty state.
        Debug::LogError("没有可用的 MasterManifest，无法生成更新列表");
        Send(OnRecvMsg, PatchMsg::ManifestDownloadFailed);
        co_return;
    }
    m_Patcher.m_Tasks.clear();
    m_Patcher.m_UpdateSize = 0;
    m_Patcher.m_UpdateCount = 0;
    // Kept until a start's own check has hashed them.
    const std::set<std::string> unreadable = UnreadableBundles::Names();
    for (auto& loader : manifest->AssetBundleList) {
        std::optional<std::string> local = m_Patcher.m_LocalAssetMD5.Get(loader->Name);
        bool special = m_Patcher.specialRepair && m_Patcher.specialRepair->NeedRepair(loader->Name);
        if (!repairState && !special && local) {
            std::string problem = RecordedBundleCheck::Problem(*loader, *local, unreadable.count(loader->Name) != 0);
            if (problem.empty()) continue;
            if (*local == loader->MD5) {
                Debug::LogWarning("资源文件无法读取，重新下载：" + loader->Name + "（" + problem + "）");
                auto& repairing = m_Patcher.m_Repairing;
                if (std::find(repairing.begin(), repairing.end(), loader->Name) == repairing.end()) repairing.push_back(loader->Name);
            }
        }
        if (m_Patcher.m_StreamingAssetMD5.Get(loader->Name) == loader->MD5) {
            m_Patcher.m_LocalAssetMD5.Remove(loader->Name);
            continue;
        }
        QueueBundle(loader);
    }
    if (m_Patcher.m_UpdateCount > 0) {
        Send(OnRecvMsg, PatchMsg::PatchUpdate);
        co_return;
    }
    BeginUpdate();
    Send(OnRecvMsg, FinishUpdate() ? PatchMsg::UpToDate : PatchMsg::AssetBundleDownloadFailed);
}

Engine::Routine PatchDownloader::DownloadAssetBundles(Engine::Ref<Engine::ScriptComponent> coObj, RecvMsg OnRecvMsg) {
    if (m_Patcher.m_Tasks.empty()) {
        Send(OnRecvMsg, PatchMsg::NothingToDownload);
        co_return;
    }
    // A queued bundle's file is about to be replaced: its old entry must not outlive it
    // if the run is killed before the table is saved again.
    for (auto& task : m_Patcher.m_Tasks)
        if (auto* t = dynamic_cast<AssetBundleTask*>(task.get())) m_Patcher.m_LocalAssetMD5.Remove(t->loader->Name);
    SaveLocalAssetBundleMD5();
    BeginUpdate();

    const int slots = std::max(Config::GameConfig::ResDownloadThread, 1);
    const int queued = static_cast<int>(m_Patcher.m_Tasks.size());
    auto pool = std::make_unique<AsyncTaskPool>(coObj, slots, m_Patcher.m_Tasks);
    m_Patcher.m_Tasks.clear();
    pool->StartAllTasks();
    m_Patcher.DownloadedCount = 0;
    m_Patcher.DownloadedSize = 0;
    // Bundles are recorded as they land, so a start killed mid-download keeps them and
    // the next one fetches only what is still missing. A record syncs the landed bundles
    // and rewrites the table off the main thread, so frames go on while the disk works:
    // while bundles still wait for a slot they land in quick succession and are recorded
    // once a second (a kill costs at most that second's bundles again); once every
    // remaining one is in flight, each landing is recorded at the next poll that finds
    // no record in flight.
    using Clock = std::chrono::steady_clock;
    int recorded = 0;
    Clock::time_point lastRecord = Clock::now();
    while (!pool->IsClear()) {
        co_yield Engine::WaitForSeconds(0.1f);
        if (m_Patcher.DownloadedCount == recorded) continue;
        bool lastOnes = queued - m_Patcher.DownloadedCount <= slots;
        if (!lastOnes && Clock::now() - lastRecord < std::chrono::seconds(1)) continue;
        if (!LocalPatchFiles::StartMD5TableRecord(m_Patcher.m_LocalAssetMD5)) continue;
        recorded = m_Patcher.DownloadedCount;
        lastRecord = Clock::now();
    }
    // The closing records follow the one in flight; waiting for it here keeps the frames going.
    while (LocalPatchFiles::MD5TableRecordInFlight()) co_yield nullptr;

    if (pool->HasFailedTasks()) {
        // The bundles saved so far stay recorded; without the manifest the next start
        // fetches it again and queues only what is still missing.
        SaveLocalAssetBundleMD5();
        Send(OnRecvMsg, PatchMsg::AssetBundleDownloadFailed);
        co_return;
    }
    Send(OnRecvMsg, FinishUpdate() ? PatchMsg::UpToDate : PatchMsg::AssetBundleDownloadFailed);
}

Engine::Routine PatchDownloader::CheckLuaMD5(RecvMsg OnRecvMsg) {
    bool ready = false;
    co_yield ReadBothMD5Tables(OnRecvMsg, ready);
    if (!ready) co_return;
    m_Patcher.m_Tasks.clear();
    m_Patcher.m_UpdateSize = 0;
    m_Patcher.m_UpdateCount = 0;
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
        if (m_Patcher.m_StreamingAssetMD5.Get(name) == loader->MD5) m_Patcher.m_LocalAssetMD5.Remove(name);
        else QueueBundle(loader);
    }
    Send(OnRecvMsg, m_Patcher.m_UpdateCount > 0 ? PatchMsg::PatchUpdate : PatchMsg::UpToDate);
}

}  // namespace QXGame::Patch
