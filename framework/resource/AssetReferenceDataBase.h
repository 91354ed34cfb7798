#pragma once
// An asset of type T taken straight from the project's asset folders, as the
// authoring tool allows. There are no project folders in a device build: the
// synchronous step finds nothing and the reference stays unfinished.
#include "framework/resource/AssetReference.h"
#include "framework/resource/DelayedOperation.h"

namespace QXGame::Resource {

template <class T>
class AssetReferenceDataBase : public AssetReference<T> {
public:
    static std::string ClassName() { return "AssetReferenceDataBase<" + AssetTypeName<T>() + ">"; }
    const ReferenceType& GetReferenceClass() const override { return ReferenceType::Of<AssetReferenceDataBase<T>>(); }

protected:
    void FindDependency() override {}
    void OnDepAllLoaded() override {}
    void OnDepAllLoadedAsync() override {
        auto op = std::make_shared<DelayedOperation>(this->shared_from_this());
        this->SetInnerOperation(op);
        op->Start();
    }
};

}  // namespace QXGame::Resource
