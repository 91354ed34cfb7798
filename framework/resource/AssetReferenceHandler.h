#pragma once
// The handle a load returns: one acquisition of a shared reference. It notices when
// its reference was destroyed (and maybe handed out again) by the version it saw at
// creation; every member but IsValid() then fails with InvalidReferenceException.
// Routines can wait on it: it keeps them waiting while the load is neither done nor failed.
// A subscriber is never forgotten: one added to a handle that is then dropped is still
// called when the content arrives (with a new handle standing for the same acquisition);
// one pending when the handle is released is called at once, the handle already invalid.
#include "framework/resource/AssetResult.h"
#include "framework/resource/HandleAllocator.h"
#include "framework/resource/IAssetReference.h"
#include "framework/resource/InvalidReferenceException.h"

#include "engine/core/Event.h"
#include "engine/runtime/IEnumerator.h"

#include <memory>
#include <string>
#include <vector>

namespace QXGame::Resource {

template <class T>
class AssetReference;

template <class T>
class AssetReferenceHandler : public Engine::IEnumerator, public std::enable_shared_from_this<AssetReferenceHandler<T>> {
    struct Key {};

public:
    using Holder = typename AssetResult<T>::Holder;
    using Callback = Engine::Action<AssetReferenceHandler<T>&>;

    static std::shared_ptr<AssetReferenceHandler> Make(std::shared_ptr<AssetReference<T>> reference) {
        return std::allocate_shared<AssetReferenceHandler>(HandleAllocator<AssetReferenceHandler>(), Key{}, std::move(reference));
    }
    AssetReferenceHandler(Key, std::shared_ptr<AssetReference<T>> reference)
        : m_Reference(std::move(reference)), m_Version(m_Reference ? m_Reference->Version() : 0) {}
    ~AssetReferenceHandler() override {
        HandOverSubscribers();
        Unsubscribe();
    }
    AssetReferenceHandler(const AssetReferenceHandler&) = delete;
    AssetReferenceHandler& operator=(const AssetReferenceHandler&) = delete;

    AssetReference<T>& InternalReference() const {
        if (!IsValid()) throw InvalidReferenceException();
        return *m_Reference;
    }
    bool IsValid() const noexcept { return m_Reference && m_Reference->Version() == m_Version; }
    bool IsDone() const { return InternalReference().IsDone(); }
    bool IsError() const { return InternalReference().IsError(); }
    const Holder& Result() const { return InternalReference().Result(); }
    T* Get() const { return AssetResult<T>::Get(Result()); }
    const std::string& GetID() const { return InternalReference().GetID(); }

    void AddCompleted(Callback callback) {
        AssetReference<T>& ref = InternalReference();
        m_OnLoadComplete.push_back(std::move(callback));
        if (!m_IsCompleteCBAdded) {
            m_IsCompleteCBAdded = true;
            ref.AddCompleted(Forwarder(m_CompletedForward, &AssetReferenceHandler::CompletedCallBack));
        }
    }
    void RemoveCompleted(const Callback& callback) {
        InternalReference();
        RemoveLast(m_OnLoadComplete, callback);
    }
    void AddDestroyed(Callback callback) {
        AssetReference<T>& ref = InternalReference();
        m_OnDestroy.push_back(std::move(callback));
        if (!m_IsDestroyCBAdded) {
            m_IsDestroyCBAdded = true;
            ref.AddDestroyed(Forwarder(m_DestroyedForward, &AssetReferenceHandler::DestroyedCallBack));
        }
    }
    void RemoveDestroyed(const Callback& callback) {
        InternalReference();
        RemoveLast(m_OnDestroy, callback);
    }

    // Gives the acquisition back; the handle is unusable afterwards. Completed
    // subscribers still waiting are called now, with the handle already invalid.
    void Release() {
        AssetReference<T>& ref = InternalReference();
        // The last release raises Destroyed, whose subscribers may drop this very handle.
        std::shared_ptr<AssetReferenceHandler> keep;
        if (ref.RefCount() <= 1) keep = this->weak_from_this().lock();
        ref.Release();
        Unsubscribe();
        m_Reference.reset();
        if (m_OnLoadComplete.empty()) return;
        std::vector<Callback> subscribers;
        subscribers.swap(m_OnLoadComplete);
        for (const Callback& cb : subscribers) cb(*this);
    }

    bool MoveNext() override {
        AssetReference<T>& ref = InternalReference();
        return !ref.IsDone() && !ref.IsError();
    }
    const Engine::Yield& Current() const override {
        static const Engine::Yield none;
        return none;
    }

private:
    using RefCallback = IAssetReference::Callback;

    // The forwarding callback holds the handle weakly, so a handle dropped while its
    // reference is calling out is skipped instead of touched.
    RefCallback Forwarder(RefCallback& slot, void (AssetReferenceHandler::*method)(IAssetReference&)) {
        if (!slot) {
            std::weak_ptr<AssetReferenceHandler> self = this->weak_from_this();
            slot = RefCallback([self, method](IAssetReference& r) {
                if (auto h = self.lock()) ((*h).*method)(r);
            });
        }
        return slot;
    }
    void CompletedCallBack(IAssetReference&) {
        auto keep = this->shared_from_this();
        m_IsCompleteCBAdded = false;
        std::vector<Callback> subscribers;
        subscribers.swap(m_OnLoadComplete);
        for (const Callback& cb : subscribers) cb(*this);
    }
    void DestroyedCallBack(IAssetReference&) {
        auto keep = this->shared_from_this();
        m_IsDestroyCBAdded = false;
        std::vector<Callback> subscribers;
        subscribers.swap(m_OnDestroy);
        for (const Callback& cb : subscribers) cb(*this);
    }
    // A handle dropped with subscribers hands them to its reference; they get a new
    // handle over the same use of it, made when they are called.
    void HandOverSubscribers() {
        if (!IsValid() || (m_OnLoadComplete.empty() && m_OnDestroy.empty())) return;
        AssetReference<T>& ref = *m_Reference;
        auto serve = [version = m_Version](std::vector<Callback> subscribers) {
            return RefCallback([subscribers = std::move(subscribers), version](IAssetReference& r) {
                if (r.Version() != version) return;
                auto handle = static_cast<AssetReference<T>&>(r).Handler();
                for (const Callback& cb : subscribers) cb(*handle);
            });
        };
        if (!m_OnLoadComplete.empty()) ref.AddCompleted(serve(std::move(m_OnLoadComplete)));
        if (!m_OnDestroy.empty()) ref.AddDestroyed(serve(std::move(m_OnDestroy)));
        m_OnLoadComplete.clear();
        m_OnDestroy.clear();
    }
    void Unsubscribe() {
        if (!IsValid()) return;
        if (m_IsCompleteCBAdded) m_Reference->RemoveCompleted(m_CompletedForward);
        if (m_IsDestroyCBAdded) m_Reference->RemoveDestroyed(m_DestroyedForward);
        m_IsCompleteCBAdded = m_IsDestroyCBAdded = false;
    }
    static void RemoveLast(std::vector<Callback>& list, const Callback& callback) {
        for (size_t i = list.size(); i-- > 0;)
            if (list[i] == callback) {
                list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
                return;
            }
    }

    std::shared_ptr<AssetReference<T>> m_Reference;
    int m_Version;
    std::vector<Callback> m_OnLoadComplete;
    std::vector<Callback> m_OnDestroy;
    bool m_IsCompleteCBAdded = false;
    bool m_IsDestroyCBAdded = false;
    RefCallback m_CompletedForward;
    RefCallback m_DestroyedForward;
};

}  // namespace QXGame::Resource

#include "framework/resource/AssetReference.h"
