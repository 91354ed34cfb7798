#pragma once
// The owning pointer to a handle, and its watching form. The count lives in the
// handle itself and is a plain integer: handles are main-thread objects, so a request
// pays for neither a separate control block nor an atomic update. The shape is the
// familiar one of a shared pointer (get, ->, *, reset, comparison with null), so code
// holding handles reads as it did.
//
// H provides AddOwner / DropOwner / AddWatcher / DropWatcher / OwnerCount to these two
// classes, the last owner's release retiring the handle (see AssetReferenceHandler).
#include "engine/runtime/IEnumerator.h"

#include <cstddef>
#include <memory>
#include <type_traits>
#include <utility>

namespace QXGame::Resource {

template <class H>
class WeakHandlePtr;

template <class H>
class HandlePtr {
public:
    using element_type = H;

    HandlePtr() noexcept = default;
    HandlePtr(std::nullptr_t) noexcept {}
    HandlePtr(const HandlePtr& other) noexcept : m_Handle(other.m_Handle) {
        if (m_Handle) H::AddOwner(*m_Handle);
    }
    HandlePtr(HandlePtr&& other) noexcept : m_Handle(std::exchange(other.m_Handle, nullptr)) {}
    // Copy and swap: the old handle is let go only after this pointer shows the new one,
    // so code run by that release sees a consistent holder.
    HandlePtr& operator=(HandlePtr other) noexcept {
        swap(other);
        return *this;
    }
    ~HandlePtr() {
        if (m_Handle) H::DropOwner(*m_Handle);
    }

    void reset() noexcept { HandlePtr().swap(*this); }
    void swap(HandlePtr& other) noexcept { std::swap(m_Handle, other.m_Handle); }

    H* get() const noexcept { return m_Handle; }
    H& operator*() const noexcept { return *m_Handle; }
    H* operator->() const noexcept { return m_Handle; }
    explicit operator bool() const noexcept { return m_Handle != nullptr; }
    long use_count() const noexcept { return m_Handle ? static_cast<long>(H::OwnerCount(*m_Handle)) : 0; }

    // A routine can wait on a handle: the enumerator it gets keeps the handle owned.
    operator std::shared_ptr<Engine::IEnumerator>() const
        requires std::is_base_of_v<Engine::IEnumerator, H>
    {
        if (!m_Handle) return nullptr;
        return std::shared_ptr<Engine::IEnumerator>(m_Handle, [keep = *this](Engine::IEnumerator*) noexcept {});
    }

    friend bool operator==(const HandlePtr& a, const HandlePtr& b) noexcept { return a.m_Handle == b.m_Handle; }
    friend bool operator==(const HandlePtr& a, std::nullptr_t) noexcept { return a.m_Handle == nullptr; }

private:
    friend H;
    friend class WeakHandlePtr<H>;
    // Takes over an owner count already added to the handle (how H makes its pointers).
    static HandlePtr Adopt(H* handle) noexcept { return HandlePtr(handle); }
    explicit HandlePtr(H* handle) noexcept : m_Handle(handle) {}

    H* m_Handle = nullptr;
};

// Watches a handle without owning it: it tells whether an owner is left and can make a
// new owner while there is one. The handle's memory stays until the last watcher goes.
template <class H>
class WeakHandlePtr {
public:
    WeakHandlePtr() noexcept = default;
    WeakHandlePtr(const HandlePtr<H>& owner) noexcept : m_Handle(owner.get()) {
        if (m_Handle) H::AddWatcher(*m_Handle);
    }
    WeakHandlePtr(const WeakHandlePtr& other) noexcept : m_Handle(other.m_Handle) {
        if (m_Handle) H::AddWatcher(*m_Handle);
    }
    WeakHandlePtr(WeakHandlePtr&& other) noexcept : m_Handle(std::exchange(other.m_Handle, nullptr)) {}
    WeakHandlePtr& operator=(WeakHandlePtr other) noexcept {
        std::swap(m_Handle, other.m_Handle);
        return *this;
    }
    ~WeakHandlePtr() {
        if (m_Handle) H::DropWatcher(*m_Handle);
    }

    bool expired() const noexcept { return !m_Handle || H::OwnerCount(*m_Handle) == 0; }
    HandlePtr<H> lock() const noexcept {
        if (expired()) return nullptr;
        H::AddOwner(*m_Handle);
        return HandlePtr<H>::Adopt(m_Handle);
    }

private:
    H* m_Handle = nullptr;
};

}  // namespace QXGame::Resource
