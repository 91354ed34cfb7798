#pragma once
// Ref<T>: the handle code keeps to an engine object. The engine owns the object;
// a Ref compares equal to null once the object is destroyed, through every copy.
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace Engine {

class Object;

// Using a destroyed object through its handle is misuse, as with a null pointer.
class MissingReferenceException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

bool IsAlive(const Object* object);
std::shared_ptr<Object> SharedFromObject(const Object* object);

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(const std::shared_ptr<T>& p) : m_Ptr(p) {}
    Ref(std::weak_ptr<T> p) : m_Ptr(std::move(p)) {}
    // From a raw pointer to a live engine object (e.g. `this`).
    explicit Ref(T* raw) {
        if (raw) m_Ptr = std::static_pointer_cast<T>(SharedFromObject(static_cast<const Object*>(raw)));
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : m_Ptr(other.Weak()) {}

    // The object, or nullptr when it was destroyed or never set.
    T* Get() const {
        auto p = m_Ptr.lock();
        return p && IsAlive(p.get()) ? p.get() : nullptr;
    }
    T* operator->() const { return &Checked(); }
    T& operator*() const { return Checked(); }
    explicit operator bool() const { return Get() != nullptr; }

    const std::weak_ptr<T>& Weak() const { return m_Ptr; }
    std::shared_ptr<T> Lock() const { return Get() ? m_Ptr.lock() : nullptr; }
    void Reset() { m_Ptr.reset(); }

    template <class U>
    bool operator==(const Ref<U>& o) const { return Get() == o.Get(); }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    bool operator==(const T* raw) const { return Get() == raw; }

private:
    T& Checked() const {
        T* p = Get();
        if (!p) throw MissingReferenceException("The object of this reference has been destroyed or was never assigned.");
        return *p;
    }
    std::weak_ptr<T> m_Ptr;
};

template <class T, class U>
Ref<T> RefCast(const Ref<U>& from) {
    auto p = from.Lock();
    return Ref<T>(std::dynamic_pointer_cast<T>(p));
}

}  // namespace Engine
