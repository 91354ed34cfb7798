#pragma once
// The handle a load returns: one acquisition of a shared reference. It notices when
// its reference was destroyed (and maybe handed out again) by the version it saw at
// creation; every member but IsValid() then fails with InvalidReferenceException.
// Routines can wait on it: it keeps them waiting while the load is neither done nor failed.
// A subscriber is never forgotten: one added to a handle that is then dropped is still
// called when the content arrives (with a new handle standing for the same acquisition);
// one pending when the handle is released is called at once, the handle already invalid.
//
// A request for held content makes one handle, so a handle is cheap: it borrows its
// reference object, keeps no weak pointer to itself (but over scene objects, whose
// copies the manager records by handle), and holds its own subscribers in
// a block made only when someone subscribes. A handle whose last owner lets go while it
// is calling out (its subscribers may drop it) lives on until the calls are over.
#include "framework/resource/AssetResult.h"
#include "framework/resource/HandleAllocator.h"
#include "framework/resource/IAssetReference.h"
#include "framework/resource/InvalidReferenceException.h"
#include "framework/resource/ReferenceLink.h"

#include "engine/core/Event.h"
#include "engine/runtime/IEnumerator.h"

#include <cstdint>
#include <memory>
#include <new>
#include <string>
#include <type_traits>
#include <vector>

namespace Engine {
class GameObject;
}  // namespace Engine

namespace QXGame::Resource {

template <class T>
class AssetReference;

template <class T>
class AssetReferenceHandler : public Engine::IEnumerator {
    struct Key {};
    static constexpr bool kKeepsSelf = std::is_same_v<T, Engine::GameObject>;

public:
    using Holder = typename AssetResult<T>::Holder;
    using Callback = Engine::Action<AssetReferenceHandler<T>&>;

    // A handle that keeps its reference object alive.
    static std::shared_ptr<AssetReferenceHandler> Make(std::shared_ptr<AssetReference<T>> reference) {
        AssetReference<T>* raw = reference.get();
        return New(raw, std::move(reference));
    }
    // A handle over a reference that someone else keeps alive for as long as it is in
    // use (the manager's cache); the object clears the handle's tie if it goes first.
    static std::shared_ptr<AssetReferenceHandler> Borrow(AssetReference<T>& reference) { return New(&reference, nullptr); }

    AssetReferenceHandler(Key, AssetReference<T>* reference, std::shared_ptr<IAssetReference> owner) {
        if (!reference) return;
        m_Version = reference->Version();
        reference->Attach(m_Link);
        m_Link.owner = std::move(owner);
    }
    ~AssetReferenceHandler() override {
        if (m_Subscribers) {
            if (m_Subscribers->self) *m_Subscribers->self = nullptr;
            HandOverSubscribers();
            Unsubscribe();
        }
        Untie();
    }
    AssetReferenceHandler(const AssetReferenceHandler&) = delete;
    AssetReferenceHandler& operator=(const AssetReferenceHandler&) = delete;

    AssetReference<T>& InternalReference() const {
        if (!IsValid()) throw InvalidReferenceException();
        return *Ref();
    }
    bool IsValid() const noexcept { return Ref() && Ref()->Version() == m_Version; }
    bool IsDone() const { return InternalReference().IsDone(); }
    bool IsError() const { return InternalReference().IsError(); }
    const Holder& Result() const { return InternalReference().Result(); }
    T* Get() const { return AssetResult<T>::Get(Result()); }
    const std::string& GetID() const { return InternalReference().GetID(); }
    // An owner of a handle over a scene object, for the manager's record of copies (null
    // once the last owner has let go). Only these handles pay for the weak pointer.
    std::shared_ptr<AssetReferenceHandler> SharedFromThis() const
        requires kKeepsSelf
    {
        return m_Self.lock();
    }

    void AddCompleted(Callback callback) {
        AssetReference<T>& ref = InternalReference();
        Subscribers& subs = Subs();
        subs.onLoadComplete.push_back(std::move(callback));
        if (!subs.isCompleteCBAdded) {
            subs.isCompleteCBAdded = true;
            ref.AddCompleted(Forwarder(subs.completedForward, &AssetReferenceHandler::CompletedCallBack));
        }
    }
    void RemoveCompleted(const Callback& callback) {
        InternalReference();
        if (m_Subscribers) RemoveLast(m_Subscribers->onLoadComplete, callback);
    }
    void AddDestroyed(Callback callback) {
        AssetReference<T>& ref = InternalReference();
        Subscribers& subs = Subs();
        subs.onDestroy.push_back(std::move(callback));
        if (!subs.isDestroyCBAdded) {
            subs.isDestroyCBAdded = true;
            ref.AddDestroyed(Forwarder(subs.destroyedForward, &AssetReferenceHandler::DestroyedCallBack));
        }
    }
    void RemoveDestroyed(const Callback& callback) {
        InternalReference();
        if (m_Subscribers) RemoveLast(m_Subscribers->onDestroy, callback);
    }

    // Gives the acquisition back; the handle is unusable afterwards. Completed
    // subscribers still waiting are called now, with the handle already invalid.
    void Release() {
        AssetReference<T>& ref = InternalReference();
        if (ref.RefCount() > 1 && !m_Subscribers) {  // only counts down: nobody to call
            ref.Release();
            Untie();
            return;
        }
        // The last release raises Destroyed, whose subscribers may drop this very handle.
        CallingOut calling(*this);
        ref.Release();
        Unsubscribe();
        Untie();
        if (!m_Subscribers || m_Subscribers->onLoadComplete.empty()) return;
        std::vector<Callback> subscribers;
        subscribers.swap(m_Subscribers->onLoadComplete);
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
    using Allocator = HandleAllocator<AssetReferenceHandler>;

    // What only a handle with subscribers needs. `self` points back at the handle while
    // it lives; the forwarding callbacks reach the handle through it, so a handle dropped
    // while its reference is calling out is skipped instead of touched.
    struct Subscribers {
        std::vector<Callback> onLoadComplete;
        std::vector<Callback> onDestroy;
        bool isCompleteCBAdded = false;
        bool isDestroyCBAdded = false;
        RefCallback completedForward;
        RefCallback destroyedForward;
        std::shared_ptr<AssetReferenceHandler*> self;
    };

    // The last owner's release destroys the handle, unless it is calling out: then the
    // end of the call does.
    struct Dropper {
        void operator()(AssetReferenceHandler* handle) const noexcept {
            if (handle->m_CallDepth > 0) handle->m_Dropped = true;
            else Free(handle);
        }
    };
    class CallingOut {
    public:
        explicit CallingOut(AssetReferenceHandler& handle) noexcept : m_Handle(handle) { ++m_Handle.m_CallDepth; }
        ~CallingOut() {
            if (--m_Handle.m_CallDepth == 0 && m_Handle.m_Dropped) Free(&m_Handle);
        }
        CallingOut(const CallingOut&) = delete;
        CallingOut& operator=(const CallingOut&) = delete;

    private:
        AssetReferenceHandler& m_Handle;
    };

    static std::shared_ptr<AssetReferenceHandler> New(AssetReference<T>* reference, std::shared_ptr<IAssetReference> owner) {
        Allocator allocator;
        AssetReferenceHandler* handle = allocator.allocate(1);
        try {
            ::new (static_cast<void*>(handle)) AssetReferenceHandler(Key{}, reference, std::move(owner));
        } catch (...) {
            allocator.deallocate(handle, 1);
            throw;
        }
        std::shared_ptr<AssetReferenceHandler> shared(handle, Dropper{}, allocator);
        if constexpr (kKeepsSelf) shared->m_Self = shared;
        return shared;
    }
    static void Free(AssetReferenceHandler* handle) noexcept {
        handle->AssetReferenceHandler::~AssetReferenceHandler();
        Allocator().deallocate(handle, 1);
    }

    AssetReference<T>* Ref() const noexcept { return static_cast<AssetReference<T>*>(m_Link.reference); }
    Subscribers& Subs() {
        if (!m_Subscribers) m_Subscribers = std::make_unique<Subscribers>();
        return *m_Subscribers;
    }
    // Lets go of the object: off its list of ties, then the share of it, if any.
    void Untie() noexcept {
        std::shared_ptr<IAssetReference> owner = std::move(m_Link.owner);
        if (AssetReference<T>* ref = Ref()) ref->Detach(m_Link);
    }

    RefCallback Forwarder(RefCallback& slot, void (AssetReferenceHandler::*method)(IAssetReference&)) {
        if (!slot) {
            if (!m_Subscribers->self) m_Subscribers->self = std::make_shared<AssetReferenceHandler*>(this);
            std::weak_ptr<AssetReferenceHandler*> self = m_Subscribers->self;
            slot = RefCallback([self, method](IAssetReference& r) {
                if (auto alive = self.lock(); alive && *alive) ((**alive).*method)(r);
            });
        }
        return slot;
    }
    void CompletedCallBack(IAssetReference&) {
        CallingOut calling(*this);
        m_Subscribers->isCompleteCBAdded = false;
        std::vector<Callback> subscribers;
        subscribers.swap(m_Subscribers->onLoadComplete);
        for (const Callback& cb : subscribers) cb(*this);
    }
    void DestroyedCallBack(IAssetReference&) {
        CallingOut calling(*this);
        m_Subscribers->isDestroyCBAdded = false;
        std::vector<Callback> subscribers;
        subscribers.swap(m_Subscribers->onDestroy);
        for (const Callback& cb : subscribers) cb(*this);
    }
    // A handle dropped with subscribers hands them to its reference; they get a new
    // handle over the same use of it, made when they are called.
    void HandOverSubscribers() {
        if (!IsValid() || (m_Subscribers->onLoadComplete.empty() && m_Subscribers->onDestroy.empty())) return;
        AssetReference<T>& ref = *Ref();
        auto serve = [version = m_Version](std::vector<Callback> subscribers) {
            return RefCallback([subscribers = std::move(subscribers), version](IAssetReference& r) {
                if (r.Version() != version) return;
                auto handle = static_cast<AssetReference<T>&>(r).Handler();
                for (const Callback& cb : subscribers) cb(*handle);
            });
        };
        if (!m_Subscribers->onLoadComplete.empty()) ref.AddCompleted(serve(std::move(m_Subscribers->onLoadComplete)));
        if (!m_Subscribers->onDestroy.empty()) ref.AddDestroyed(serve(std::move(m_Subscribers->onDestroy)));
        m_Subscribers->onLoadComplete.clear();
        m_Subscribers->onDestroy.clear();
    }
    void Unsubscribe() {
        if (!m_Subscribers || !IsValid()) return;
        if (m_Subscribers->isCompleteCBAdded) Ref()->RemoveCompleted(m_Subscribers->completedForward);
        if (m_Subscribers->isDestroyCBAdded) Ref()->RemoveDestroyed(m_Subscribers->destroyedForward);
        m_Subscribers->isCompleteCBAdded = m_Subscribers->isDestroyCBAdded = false;
    }
    static void RemoveLast(std::vector<Callback>& list, const Callback& callback) {
        for (size_t i = list.size(); i-- > 0;)
            if (list[i] == callback) {
                list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
                return;
            }
    }

    ReferenceLink m_Link;
    int m_Version = 0;
    uint16_t m_CallDepth = 0;
    bool m_Dropped = false;
    std::unique_ptr<Subscribers> m_Subscribers;
    struct NoSelf {};
    [[no_unique_address]] std::conditional_t<kKeepsSelf, std::weak_ptr<AssetReferenceHandler>, NoSelf> m_Self;
};

}  // namespace QXGame::Resource

#include "framework/resource/AssetReference.h"
