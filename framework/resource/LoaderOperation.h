#pragma once
// The asynchronous step of a bundle loader reference: waits for its loader.
#include "framework/resource/InnerAsyncOperation.h"

#include <memory>

namespace QXGame::Resource {

class AssetBundleLoader;

class LoaderOperation : public InnerAsyncOperation {
public:
    LoaderOperation(std::shared_ptr<AssetReferenceBase> owner, std::shared_ptr<AssetBundleLoader> loader)
        : InnerAsyncOperation(std::move(owner)), m_Loader(std::move(loader)) {}
    void Start() override;

private:
    std::shared_ptr<AssetBundleLoader> m_Loader;
};

}  // namespace QXGame::Resource
