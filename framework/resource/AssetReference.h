#pragma once
// A counted reference to one asset of type T. The plain form depends on the bundle
// that the asset map names for its path and loads the asset by its identifier from it.
#include "framework/resource/AssetReferenceBase.h"
#include "framework/resource/AssetResult.h"
#include "framework/resource/HandlePtr.h"
#include "framework/resource/InnerAsyncOperation.h"

#include "engine/bundle/AssetBundle.h"

#include <any>
#include <memory>
#include <string>
#include <typeinfo>

namespace QXGame::Resource {

template <class T>
class AssetReferenceHandler;

template <class T>
class AssetReference : public AssetReferenceBase {
public:
    using ResultType = T;
    using Holder = typename AssetResult<T>::Holder;

    static std::string ClassName() { return "AssetReference<" + AssetTypeName<T>() + ">"; }
    const ReferenceType& GetReferenceClass() const override { return ReferenceType::Of<AssetReference<T>>(); }

    const Holder& Result() const { return m_Result; }
    void SetResult(Holder result) { m_Result = std::move(result); }
    // A new handle over this reference on every call; it stands for one acquisition.
    HandlePtr<AssetReferenceHandler<T>> Handler();
    std::any GetResultAsObject() const override { return m_Result; }
    static const std::type_info& GetResultType() { return typeid(T); }

    // Ignored once destroyed; otherwise stores the result and calls the subscribers.
    void OnFinished(Holder result) {
        if (Status() == AssetLoadState::None) return;
        m_Result = std::move(result);
        Finish(AssetResult<T>::IsPresent(m_Result));
    }
    void OnFinishedObject(const Engine::Ref<Engine::Object>& result) override {
        if constexpr (AssetResult<T>::IsEngineObject) OnFinished(Engine::RefCast<T>(result));
        else OnFinished(nullptr);
    }

protected:
    void FindDependency() override { FindBundleDependency(); }

    void OnDepAllLoaded() override {
        if constexpr (AssetResult<T>::IsEngineObject) {
            if (Engine::AssetBundle* bundle = DependencyBundle(true)) {
                OnFinished(Engine::RefCast<T>(bundle->LoadAsset(GetID(), T::StaticTypeName)));
                return;
            }
        }
        OnFinished(nullptr);
    }

    void OnDepAllLoadedAsync() override {
        if constexpr (AssetResult<T>::IsEngineObject) {
            if (Engine::AssetBundle* bundle = DependencyBundle(false)) {
                auto op = std::make_shared<InnerAsyncOperation>(shared_from_this(), Engine::Ref<Engine::AssetBundle>(bundle), GetID(),
                                                                T::StaticTypeName);
                SetInnerOperation(op);
                op->Start();
                return;
            }
        }
        OnFinished(nullptr);
    }

    void ClearResult() override { m_Result = Holder(); }

private:
    Holder m_Result;
};

}  // namespace QXGame::Resource

#include "framework/resource/AssetReferenceHandler.h"

template <class T>
QXGame::Resource::HandlePtr<QXGame::Resource::AssetReferenceHandler<T>> QXGame::Resource::AssetReference<T>::Handler() {
    return AssetReferenceHandler<T>::Make(std::static_pointer_cast<AssetReference<T>>(shared_from_this()));
}
