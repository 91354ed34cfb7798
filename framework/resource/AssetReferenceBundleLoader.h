#pragma once
// Puts one bundle loader into the reference graph: counted like any reference, it
// unloads its loader when the last holder lets go. Even a synchronous request loads
// the bundle asynchronously and finishes later. The result is the loader, also when
// its file did not load (the bundle reference above checks the bundle).
#include "framework/resource/AssetBundleLoader.h"
#include "framework/resource/AssetReference.h"

namespace QXGame::Resource {

class AssetReferenceBundleLoader : public AssetReference<AssetBundleLoader> {
public:
    static std::string ClassName() { return "AssetReferenceBundleLoader"; }
    const ReferenceType& GetReferenceClass() const override { return ReferenceType::Of<AssetReferenceBundleLoader>(); }
    void Init(ResourceManager* rm, std::string assetPath, std::optional<std::string> subAssetName) override;
    const std::shared_ptr<AssetBundleLoader>& Loader() const { return m_Loader; }

protected:
    void FindDependency() override {}
    void OnDepAllLoaded() override;
    void OnDepAllLoadedAsync() override;
    void OnDestroy() override;

private:
    bool FinishWithoutLoader();
    std::shared_ptr<AssetBundleLoader> m_Loader;
};

}  // namespace QXGame::Resource
