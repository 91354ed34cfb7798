/*
 * Makes a scene object by loading the template with the same ID as its one dependency and copying
 * it once that is done.
 */
#include "framework/resource/AssetReferenceInstance.h"

#include "framework/resource/ResourceManager.h"

#include "engine/scene/ObjectTree.h"

namespace QXGame::Resource {

void AssetReferenceInstance::FindDependency() {
    if (GetDependency() || !Manager()) return;
    if (auto prefab = Manager()->GetReference<Engine::GameObject>(GetID())) SetDependency(Dependencies{std::move(prefab)});
}

void AssetReferenceInstance::Instantiate() {
    // A missing dependency or one of another type casts to null and ends in the null result.
    auto* prefab = dynamic_cast<AssetReference<Engine::GameObject>*>(FirstDependency());
    if (prefab && prefab->IsDone()) {
        OnFinished(Engine::Instantiate(prefab->Result()));
        return;
    }
    OnFinished(nullptr);
}

}  // namespace QXGame::Resource
