/*
 * Ties a reference to the bundle loader registered under its ID. Init looks that loader up once,
 * and both load steps finish at once when it is missing or already loaded. Otherwise the
 * synchronous step waits through a completion callback and the asynchronous one through an inner
 * operation.
 */
#include "framework/resource/AssetReferenceBundleLoader.h"

#include "framework/resource/LoaderOperation.h"
#include "framework/resource/ResourceManagerImp_AB.h"

#include "engine/core/Debug.h"

#include <fmt/format.h>

namespace QXGame::Resource {

void AssetReferenceBundleLoader::Init(ResourceManager* rm, std::string assetPath, std::optional<std::string> subAssetName) {
    AssetReference<AssetBundleLoader>::Init(rm, std::move(assetPath), std::move(subAssetName));
    ResourceManagerImp_AB* imp = ResourceManagerImp_AB::Instance();
    // Without a manager instance the loader stays null, which the load steps turn into a null
    // result.
    m_Loader = imp ? imp->GetAssetBundleLoader(GetID()) : nullptr;
}

bool AssetReferenceBundleLoader::FinishWithoutLoader() {
    if (m_Loader) return false;
    Engine::Debug::LogError(fmt::format("Resource Error，m_Loader 为空: Cant Find AssetBundle of {0}, typeis {1}, {2}", GetID(), ClassName(), AssetPath()));
    OnFinished(nullptr);
    return true;
}

void AssetReferenceBundleLoader::OnDepAllLoaded() {
    if (FinishWithoutLoader()) return;
    if (m_Loader->IsLoaded()) {
        OnFinished(m_Loader);
        return;
    }
    // The callback holds no share of this object, which may be destroyed and reused for another
    // request before the bundle arrives; a changed version then makes it do nothing.
    std::weak_ptr<AssetReferenceBase> self = weak_from_this();
    const int version = Version();
    m_Loader->AddCompleted(AssetBundleLoader::CompletedCallback([self, version](const Engine::Ref<Engine::AssetBundle>&) {
        auto ref = std::static_pointer_cast<AssetReferenceBundleLoader>(self.lock());
        if (ref && ref->Version() == version && !ref->IsDone()) ref->OnFinished(ref->m_Loader);
    }));
    // Started after subscribing, so a completion raised during this call is caught too.
    m_Loader->LoadAsync();
}

void AssetReferenceBundleLoader::OnDepAllLoadedAsync() {
    if (FinishWithoutLoader()) return;
    if (m_Loader->IsLoaded()) {
        OnFinished(m_Loader);
        return;
    }
    auto op = std::make_shared<LoaderOperation>(shared_from_this(), m_Loader);
    SetInnerOperation(op);
    op->Start();
}

void AssetReferenceBundleLoader::OnDestroy() {
    AssetReference<AssetBundleLoader>::OnDestroy();
    if (m_Loader) m_Loader->Unload();
    m_Loader.reset();
}

}  // namespace QXGame::Resource
