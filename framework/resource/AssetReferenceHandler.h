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
// reference object, counts its owners itself (HandlePtr, no control block, no atomic
// update), and holds its own subscribers in a block made only when someone subscribes.
// A handle whose last owner lets go while it is calling out (its subscribers may drop
// it) lives on until the calls are over.
#include "framework/resource/AssetResult.h"
#include "framework/resource/HandleAllocator.h"
#include "framework/resource/HandlePtr.h"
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

public:
    using Holder = typename AssetResult<T>::Holder;
    using Callback = Engine::Action<AssetReferenceHandler<T>&>;
    using Ptr = HandlePtr<AssetReferenceHandler>;

    // A handle that keeps its reference object alive.
    static Ptr Make(std::shared_ptr<AssetReference<T>> reference) {
        AssetReference<T>* raw = reference.get();
        return New(raw, std::move(reference));
    }
    // A handle over a reference that someone else keeps alive for as long as it is in
    // use (the manager's cache); the object clears the handle's tie if it goes first.
    [[gnu::always_inline]] static Ptr Borrow(AssetReference<T>& reference) { return New(&reference, nullptr); }

    AssetReferenceHandler(Key, AssetReference<T>* reference, std::shared_ptr<IAssetReference> owner) noexcept {
        if (!reference) return;
        m_Version = reference->Version();
        reference->Attach(m_Link);
        m_Link.owner = std::move(owner);
    }
    // Its work is done by Retire, when the last owner lets go.
    ~AssetReferenceHandler() override = default;
    AssetReferenceHandler(const AssetReferenceHandler&) = delete;
    AssetReferenceHandler& operator=(const AssetReferenceHandler&) = delete;

    AssetReference<T>& InternalReference() const {
        if (!IsValid()) [[unlikely]]
            ThrowInvalid();
        return *Ref();
    }
    bool IsValid() const noexcept { return Ref() && Ref()->Version() == m_Version; }
    bool IsDone() const { return InternalReference().IsDone(); }
    bool IsError() const { return InternalReference().IsError(); }
    const Holder& Result() const { return InternalReference().Result(); }
    T* Get() const { return AssetResult<T>::Get(Result()); }
    const std::string& GetID() const { return InternalReference().GetID(); }
    // One more owner of this handle (null once the last owner has let go), e.g. for the
    // manager's record of copies, which holds the handles by which they were made.
    Ptr SharedFromThis() noexcept {
        if (m_Owners == 0) return nullptr;
        ++m_Owners;
        return Ptr::Adopt(this);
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
        if (ref.RefCount() > 1 && !m_Subscribers) [[likely]] {  // only counts down: nobody to call
            ref.Release();
            Untie();
            return;
        }
        ReleaseCallingOut(ref);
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
    friend class HandlePtr<AssetReferenceHandler>;
    friend class WeakHandlePtr<AssetReferenceHandler>;
    using RefCallback = IAssetReference::Callback;
    using Allocator = HandleAllocator<AssetReferenceHandler>;

    // The counting that HandlePtr and WeakHandlePtr do.
    static void AddOwner(AssetReferenceHandler& handle) noexcept { ++handle.m_Owners; }
    static void DropOwner(AssetReferenceHandler& handle) noexcept {
        if (--handle.m_Owners == 0) handle.LastOwnerGone();
    }
    static uint32_t OwnerCount(const AssetReferenceHandler& handle) noexcept { return handle.m_Owners; }
    static void AddWatcher(AssetReferenceHandler& handle) noexcept { ++handle.m_Watchers; }
    static void DropWatcher(AssetReferenceHandler& handle) noexcept {
        if (--handle.m_Watchers == 0 && handle.m_Retired) Free(&handle);
    }

    [[noreturn, gnu::cold, gnu::noinline]] static void ThrowInvalid() { throw InvalidReferenceException(); }

    // A release that may call out: the last one raises Destroyed, whose subscribers may
    // drop this very handle, and the handle's own waiting subscribers are called.
    [[gnu::noinline]] void ReleaseCallingOut(AssetReference<T>& ref) {
        CallingOut calling(*this);
        ref.Release();
        Unsubscribe();
        Untie();
        if (!m_Subscribers || m_Subscribers->onLoadComplete.empty()) return;
        std::vector<Callback> subscribers;
        subscribers.swap(m_Subscribers->onLoadComplete);
        for (const Callback& cb : subscribers) cb(*this);
    }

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

    // The last owner's release retires the handle, unless it is calling out: then the
    // end of the call does.
    class CallingOut {
    public:
        explicit CallingOut(AssetReferenceHandler& handle) noexcept : m_Handle(handle) { ++m_Handle.m_CallDepth; }
        ~CallingOut() {
            if (--m_Handle.m_CallDepth == 0 && m_Handle.m_Dropped) {
                m_Handle.m_Dropped = false;
                m_Handle.Retire();
            }
        }
        CallingOut(const CallingOut&) = delete;
        CallingOut& operator=(const CallingOut&) = delete;

    private:
        AssetReferenceHandler& m_Handle;
    };

    [[gnu::always_inline]] static Ptr New(AssetReference<T>* reference, std::shared_ptr<IAssetReference> owner) {
        // The constructor cannot throw, so the block needs no guard.
        AssetReferenceHandler* handle = ::new (static_cast<void*>(Allocator().allocate(1))) AssetReferenceHandler(Key{}, reference, std::move(owner));
        handle->m_Owners = 1;
        return Ptr::Adopt(handle);
    }
    void LastOwnerGone() noexcept {
        if (m_CallDepth > 0) m_Dropped = true;
        else Retire();
    }
    // What a handle does when its last owner lets go: subscribers still waiting go to its
    // reference, its forwarding callbacks come off, its tie goes. The memory follows once
    // nobody watches the handle any more.
    void Retire() noexcept {
        if (m_Subscribers) [[unlikely]] {
            if (m_Subscribers->self) *m_Subscribers->self = nullptr;
            HandOverSubscribers();
            Unsubscribe();
        }
        Untie();
        m_Retired = true;
        if (m_Watchers == 0) Free(this);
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
    // (A share is only ever held beside the tie.)
    void Untie() noexcept {
        if (AssetReference<T>* ref = Ref()) {
            std::shared_ptr<IAssetReference> owner = std::move(m_Link.owner);
            ref->Detach(m_Link);
        }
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
                Ptr handle = static_cast<AssetReference<T>&>(r).Handler();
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
    uint32_t m_Owners = 0;    // HandlePtrs
    uint32_t m_Watchers = 0;  // WeakHandlePtrs
    uint16_t m_CallDepth = 0;
    bool m_Dropped = false;  // the last owner went while calling out
    bool m_Retired = false;
    std::unique_ptr<Subscribers> m_Subscribers;
};

}  // namespace QXGame::Resource

#include "framework/resource/AssetReference.h"
