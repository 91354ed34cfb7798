#pragma once
// The download-and-apply half of a patch run: the bundle manifest with its rotation over
// the resource URLs, the two MD5 tables, the update list, the bundle downloads and the
// records that move the patch folder from one consistent state to the next (bundles,
// then the table, then the version, then the manifest that marks them complete). It
// works on the state of the Patcher that owns it; everything runs in main-thread routines.
#include "engine/core/Ref.h"
#include "engine/runtime/Routine.h"
#include "engine/scene/ScriptComponent.h"
#include "framework/patch/PatchMsg.h"

#include <functional>
#include <memory>

namespace QXGame::Resource {
class AssetBundleLoader;
}

namespace QXGame::Patch {

class Patcher;

class PatchDownloader {
public:
    using RecvMsg = std::function<void(PatchMsg)>;
    explicit PatchDownloader(Patcher& patcher) : m_Patcher(patcher) {}
    PatchDownloader(const PatchDownloader&) = delete;
    PatchDownloader& operator=(const PatchDownloader&) = delete;

    Engine::Routine DownloadMasterManifest(std::function<void(bool)> callback);
    bool OnDownloadMasterManifestError();
    Engine::Routine UpdateManifest(std::function<void(bool)> callback, RecvMsg OnRecvMsg);
    Engine::Routine LoadManifest(RecvMsg OnRecvMsg);

    Engine::Routine ReadStreamingAssetBundleMD5(std::function<void(bool)> callback);
    bool ReadLocalAssetBundleMD5();
    // Both tables, the package's then the patch folder's; a failure is reported through
    // OnRecvMsg and leaves `ready` false.
    Engine::Routine ReadBothMD5Tables(RecvMsg OnRecvMsg, bool& ready);
    bool SaveLocalAssetBundleMD5();
    bool SaveLocalMasterManifest();

    void SetBundleReadSource();
    void OnAssetBundleDownload(const Resource::AssetBundleLoader& loader);

    void QueueBundle(const std::shared_ptr<Resource::AssetBundleLoader>& loader);
    // Removes the saved manifest before the patch folder starts to change.
    void BeginUpdate();
    // Records a complete update: table, version, manifest, read sources, repair list.
    bool FinishUpdate();
    Engine::Routine BuildAssetUpdateList(std::function<void(bool)> callback, RecvMsg OnRecvMsg, bool repairState);
    Engine::Routine DownloadAssetBundles(Engine::Ref<Engine::ScriptComponent> coObj, RecvMsg OnRecvMsg);
    Engine::Routine CheckLuaMD5(RecvMsg OnRecvMsg);

private:
    Patcher& m_Patcher;
};

}  // namespace QXGame::Patch
