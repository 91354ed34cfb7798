#pragma once
// The asynchronous step of a reference in flight. A step counts only while it is
// still its owner's current step and the owner has not finished: a synchronous load
// that overtook it, or the owner's destruction, makes its completion a no-op.
// The base form asks a loaded bundle for its owner's asset (by the owner's identifier)
// of one type.
#include "engine/core/Ref.h"

#include <memory>
#include <string>

namespace Engine {
class AssetBundle;
class AssetBundleRequest;
class AsyncOperation;
}  // namespace Engine

namespace QXGame::Resource {

class AssetReferenceBase;

class InnerAsyncOperation : public std::enable_shared_from_this<InnerAsyncOperation> {
public:
    // `typeName` is a type's static name (it is kept, not copied).
    InnerAsyncOperation(std::shared_ptr<AssetReferenceBase> owner, Engine::Ref<Engine::AssetBundle> bundle, const char* typeName);
    virtual ~InnerAsyncOperation();
    virtual void Start();

protected:
    explicit InnerAsyncOperation(std::shared_ptr<AssetReferenceBase> owner);
    // The owner when this step still counts, else null.
    std::shared_ptr<AssetReferenceBase> CurrentOwner() const;
    void OnRequestCompleted(Engine::AsyncOperation* op);

    std::weak_ptr<AssetReferenceBase> owner;

private:
    int m_OwnerVersion;
    Engine::Ref<Engine::AssetBundle> m_Bundle;
    const char* m_TypeName = nullptr;
    std::shared_ptr<Engine::AssetBundleRequest> m_Request;
    bool m_Delivered = false;
};

}  // namespace QXGame::Resource
