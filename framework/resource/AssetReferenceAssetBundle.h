#pragma once
// The loaded bundle as a reference. It holds the loader reference of its own bundle
// and those of every bundle the engine manifest lists as its dependencies (direct and
// indirect), so a bundle stays loaded exactly while something above it is held.
#include "framework/resource/AssetReference.h"

#include "engine/bundle/AssetBundle.h"

namespace QXGame::Resource {

class AssetReferenceAssetBundle : public AssetReference<Engine::AssetBundle> {
public:
    static std::string ClassName() { return "AssetReferenceAssetBundle"; }
    const ReferenceType& GetReferenceClass() const override { return ReferenceType::Of<AssetReferenceAssetBundle>(); }

protected:
    void FindDependency() override;
    void OnDepAllLoaded() override { FinishWithOwnBundle(); }
    void OnDepAllLoadedAsync() override { FinishWithOwnBundle(); }

private:
    void FinishWithOwnBundle();
};

}  // namespace QXGame::Resource
