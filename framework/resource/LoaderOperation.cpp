/*
 * Subscribes to the bundle loader before starting it, so a completion raised during LoadAsync is
 * not missed, then hands that loader to the owner if the step still counts.
 */
#include "framework/resource/LoaderOperation.h"

#include "framework/resource/AssetBundleLoader.h"
#include "framework/resource/AssetReferenceBundleLoader.h"

namespace QXGame::Resource {

void LoaderOperation::Start() {
    std::weak_ptr<InnerAsyncOperation> self = weak_from_this();
    m_Loader->AddCompleted(AssetBundleLoader::CompletedCallback([self](const Engine::Ref<Engine::AssetBundle>&) {
        auto op = std::static_pointer_cast<LoaderOperation>(self.lock());
        if (!op) return;
        if (auto o = op->CurrentOwner()) static_cast<AssetReferenceBundleLoader&>(*o).OnFinished(op->m_Loader);
    }));
    m_Loader->LoadAsync();
}

}  // namespace QXGame::Resource
