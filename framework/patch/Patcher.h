#pragma once
// The hot-update engine: decides what the device must do before the game may start
// (keep the installed content, fetch another patch, repair, or send the player to the
// store), then fetches the bundle manifest and the missing bundles into the patch
// folder. One run at a time; everything runs in main-thread routines.
#include "engine/core/Ref.h"
#include "engine/runtime/Routine.h"
#include "engine/scene/ScriptComponent.h"
#include "framework/common/AsyncTask.h"
#include "framework/common/Singleton.h"
#include "framework/patch/InstalledRelease.h"
#include "framework/patch/PatchDownloader.h"
#include "framework/patch/PatchMsg.h"
#include "framework/patch/RepairList.h"
#include "framework/resource/AssetBundleMD5.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace QXGame::Resource {
class AssetBundleLoader;
}

namespace QXGame::Patch {

class Patcher : public Common::Singleton<Patcher> {
public:
    using RecvMsg = std::function<void(PatchMsg)>;
    Patcher();

    // Addresses (the resource URL list rotates; the index is never reset).
    std::string GetResourceURL() const;
    std::string PatchURL() const;
    void PreInit();

    // The update check.
    Engine::Routine StartPatch(RecvMsg onRecvMsg, bool repairState);
    Engine::Routine CheckUpdate(std::function<void(bool, bool)> callback, RecvMsg OnRecvMsg);
    void CompareLocalPatchVersion(std::function<void(bool)> callback, RecvMsg OnRecvMsg);
    void CheckPatch(RecvMsg onRecvMsg);
    Engine::Routine InitPlist(RecvMsg OnRecvMsg);
    static std::string GetLocalPatchVersion();
    void Destroy() {}
    void CheckDownloadedAssetBundle() {}

    // Download and apply.
    Engine::Routine LoadManifest(RecvMsg OnRecvMsg);
    Engine::Routine UpdateManifest(std::function<void(bool)> callback, RecvMsg OnRecvMsg);
    Engine::Routine DownloadAssetBundles(Engine::Ref<Engine::ScriptComponent> coObj, RecvMsg OnRecvMsg);
    Engine::Routine CheckLuaMD5(RecvMsg OnRecvMsg);
    void OnAssetBundleDownload(const Resource::AssetBundleLoader& loader);
    void SetBundleReadSource();
    Engine::Routine BuildAssetUpdateList(std::function<void(bool)> callback, RecvMsg OnRecvMsg, bool repairState);

    const std::string& UpdateURL() const { return m_UpdateURL; }
    int64_t UpdateSize() const { return m_UpdateSize; }
    int32_t UpdateCount() const { return m_UpdateCount; }
    int64_t DownloadedSize = 0;
    int32_t DownloadedCount = 0;

    int32_t m_URLIndex = 0;
    std::vector<std::string> m_ResourceURL;
    std::vector<std::shared_ptr<AsyncTask>> m_Tasks;
    Resource::AssetBundleMD5 m_StreamingAssetMD5;
    Resource::AssetBundleMD5 m_LocalAssetMD5;
    bool Checking = false;
    bool ResourceRepairing = false;
    std::string remotePatchVer;
    bool whiteCheck = false;
    bool hasAssemblyChanged = false;
    bool hasAssemblyHotfixLoaded = false;
    std::unique_ptr<SpecialRepair> specialRepair;
    bool whiteListDevice = false;

private:
    bool CheckNewPackage();
    static bool SaveLocalPatchVersion(const std::string& version);
    Engine::Routine DownloadMasterManifest(std::function<void(bool)> callback);
    bool OnDownloadMasterManifestError();
    Engine::Routine ReadStreamingAssetBundleMD5(std::function<void(bool)> callback);
    bool ReadLocalAssetBundleMD5();
    static bool SaveLocalMasterManifest();
    bool SaveLocalAssetBundleMD5();
    // Removes the saved manifest before the patch folder starts to change.
    void BeginUpdate();
    friend class PatchDownloader;
    // The start's check of the recorded bundles against the installed manifest; false
    // when some had to be dropped and must be fetched before the game is entered.
    bool DropUnreadableBundles();
    // The white list (whether this device is listed), then the patch list into `patchList`;
    // a patch list that did not load is reported as PListDownloadFailed.
    Engine::Routine DownloadLists(class PatchList& patchList, RecvMsg OnRecvMsg);
    // The patch list read by CheckUpdate or InitPlist: sets the target and the URLs.
    bool ApplyPatchList(const class PatchList& list, RecvMsg& OnRecvMsg);
    // The chosen target is a version the device can record; logs the field when not.
    bool TargetUsable() const;

    // The patch folder's manifest, read once and checked against its release statement,
    // into the back end; false when absent or refused.
    bool LoadInstalledRelease();
    // Drops code bundles whose files no longer hash to the manifest's MD5 from the local
    // table (and saves it), so they are fetched again instead of run; true when any was.
    bool DropAlteredCodeBundles();

    std::string m_UpdateURL;
    // The manifest the back end holds and the statement it was accepted with.
    std::optional<AcceptedRelease> m_Release;
    int64_t m_UpdateSize = 0;
    int32_t m_UpdateCount = 0;
    bool m_LocalMD5Discarded = false;
    // Bundles the start found unreadable; named once the update that refetched them completes.
    std::vector<std::string> m_Repairing;
    // The patch list field the target version came from.
    std::string m_TargetSource = "patch_version";
    // Declared last: it works on the state above.
    PatchDownloader m_Downloader{*this};
};

}  // namespace QXGame::Patch
