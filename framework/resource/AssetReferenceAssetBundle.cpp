/*
 * Makes a bundle reference depend on its own loader and on the loaders of the bundles it needs,
 * then finishes with the bundle its own loader holds. A dependency that cannot be found is logged
 * and left out, so the rest still load.
 */
#include "framework/resource/AssetReferenceAssetBundle.h"

#include "framework/config/PatchSetting.h"
#include "framework/resource/AssetReferenceBundleLoader.h"
#include "framework/resource/ResourceManager.h"

#include "engine/core/Debug.h"

namespace QXGame::Resource {

void AssetReferenceAssetBundle::FindDependency() {
    if (GetDependency() || !Manager()) return;
    ResourceManager& rm = *Manager();
    Dependencies deps;
    // The own loader goes in first because FinishWithOwnBundle reads the first dependency.
    if (auto own = rm.GetReference<AssetBundleLoader>(GetID())) deps.push_back(std::move(own));
    const bool hashed = Config::PatchSetting::Instance().ABWithHash;
    for (std::string name : rm.GetAllDependencies(GetID())) {
        if (hashed) name = ResourceManager::StripABHash(name);
        if (auto dep = rm.GetReference<AssetBundleLoader>(name)) deps.push_back(std::move(dep));
        else Engine::Debug::LogError("资源依赖未找到，" + name + "，" + GetID());
    }
    SetDependency(std::move(deps));
}

void AssetReferenceAssetBundle::FinishWithOwnBundle() {
    auto* own = dynamic_cast<AssetReferenceBundleLoader*>(FirstDependency());
    if (own && own->IsDone() && own->Result()) {
        OnFinished(own->Result()->AssetBundle());
        return;
    }
    // Finishing with null still calls the subscribers, with the state set to Error.
    OnFinished(nullptr);
}

}  // namespace QXGame::Resource
