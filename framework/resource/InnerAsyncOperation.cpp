/*
 * Requests the owner's asset from a bundle and delivers the result at most once. Start issues the
 * request, and both its completion event and a direct check afterwards lead to OnRequestCompleted.
 * Delivery goes through CurrentOwner, which compares the version captured at construction, so a
 * step begun for an earlier version is ignored.
 */
#include "framework/resource/InnerAsyncOperation.h"

#include "framework/resource/AssetReferenceBase.h"

#include "engine/bundle/AssetBundle.h"
#include "engine/bundle/AssetBundleRequest.h"

namespace QXGame::Resource {

InnerAsyncOperation::InnerAsyncOperation(std::shared_ptr<AssetReferenceBase> o) : owner(o), m_OwnerVersion(o->Version()) {}

InnerAsyncOperation::InnerAsyncOperation(std::shared_ptr<AssetReferenceBase> o, Engine::Ref<Engine::AssetBundle> bundle, const char* typeName)
    : owner(o), m_OwnerVersion(o->Version()), m_Bundle(std::move(bundle)), m_TypeName(typeName) {}

InnerAsyncOperation::~InnerAsyncOperation() = default;

std::shared_ptr<AssetReferenceBase> InnerAsyncOperation::CurrentOwner() const {
    auto o = owner.lock();
    if (!o || o->Version() != m_OwnerVersion || o->InnerOperation().get() != this || o->IsDone()) return nullptr;
    return o;
}

void InnerAsyncOperation::Start() {
    auto o = CurrentOwner();
    if (!o) return;
    Engine::AssetBundle* bundle = m_Bundle.Get();
    // Without a bundle the owner is still finished, with a null result, so it is not left waiting.
    if (!bundle) {
        o->OnFinishedObject(nullptr);
        return;
    }
    m_Request = bundle->LoadAssetAsync(o->GetID(), m_TypeName);
    std::weak_ptr<InnerAsyncOperation> self = weak_from_this();
    m_Request->completed.Add([self](Engine::AsyncOperation* op) {
        if (auto s = self.lock()) s->OnRequestCompleted(op);
    });
    if (m_Request->IsDone()) OnRequestCompleted(m_Request.get());
}

void InnerAsyncOperation::OnRequestCompleted(Engine::AsyncOperation*) {
    // The event and Start can both arrive here; the first call wins.
    if (m_Delivered) return;
    m_Delivered = true;
    auto request = std::move(m_Request);
    if (auto o = CurrentOwner()) o->OnFinishedObject(request ? request->GetAsset() : nullptr);
}

}  // namespace QXGame::Resource
