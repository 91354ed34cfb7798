/*
 * Carries one yielded value from a routine to whatever steps it, as a single tagged type. The
 * implicit constructors let a routine yield a plain number, a wait, a nested routine or an async
 * operation directly, and each one picks the matching alternative of Value. Pointers to derived
 * routines and operations are converted to their base pointer first, so a reader tests only for
 * the base kinds. The reader asks Is or TryAs for the kind before it takes the value.
 */
#pragma once
// What a routine hands back at each step, and the wait instructions.
#include <memory>
#include <type_traits>
#include <variant>

namespace Engine {

class IEnumerator;
class AsyncOperation;
class Coroutine;

struct WaitForSeconds {
    float seconds = 0;
    // Explicit, so a plain number stays a number and does not turn into a wait.
    explicit WaitForSeconds(float s) : seconds(s) {}
};
struct WaitForSecondsRealtime {
    float seconds = 0;
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
};
struct WaitForFixedUpdate {};
struct WaitForEndOfFrame {};

class Yield {
    template <class P>
    struct IsSharedPtr : std::false_type {};
    template <class P>
    struct IsSharedPtr<std::shared_ptr<P>> : std::true_type {};
    // True for class types that convert to an enumerator pointer but are not a shared_ptr, which
    // has its own constructors below.
    template <class P>
    static constexpr bool IsOtherEnumeratorPointer = !IsSharedPtr<P>::value && !std::is_same_v<P, std::nullptr_t> &&
                                                     std::is_class_v<P> && std::is_convertible_v<const P&, std::shared_ptr<IEnumerator>>;

public:
    using Value = std::variant<std::monostate, float, int, bool, WaitForSeconds, WaitForSecondsRealtime, WaitForFixedUpdate,
                               WaitForEndOfFrame, std::shared_ptr<IEnumerator>, std::shared_ptr<AsyncOperation>,
                               std::shared_ptr<Coroutine>>;

    Yield() = default;
    // Same as the default constructor: the value stays monostate and IsNull is true.
    Yield(std::nullptr_t) {}
    Yield(float f) : m_Value(f) {}
    // Value has no double, so it is narrowed to float; without this overload a literal such as 0.5
    // would be ambiguous between float, int and bool.
    Yield(double d) : m_Value(static_cast<float>(d)) {}
    Yield(int i) : m_Value(i) {}
    Yield(bool b) : m_Value(b) {}
    Yield(WaitForSeconds w) : m_Value(w) {}
    Yield(WaitForSecondsRealtime w) : m_Value(w) {}
    Yield(WaitForFixedUpdate w) : m_Value(w) {}
    Yield(WaitForEndOfFrame w) : m_Value(w) {}
    Yield(std::shared_ptr<Coroutine> c) : m_Value(std::move(c)) {}
    template <class E, std::enable_if_t<std::is_base_of_v<IEnumerator, E>, int> = 0>
    Yield(std::shared_ptr<E> e) : m_Value(std::shared_ptr<IEnumerator>(std::move(e))) {}
    template <class A, std::enable_if_t<std::is_base_of_v<AsyncOperation, A>, int> = 0>
    Yield(std::shared_ptr<A> a) : m_Value(std::shared_ptr<AsyncOperation>(std::move(a))) {}
    // A routine object yielded by value becomes a nested enumerator.
    template <class E, std::enable_if_t<std::is_base_of_v<IEnumerator, E> && !std::is_lvalue_reference_v<E>, int> = 0>
    Yield(E&& e) : m_Value(std::shared_ptr<IEnumerator>(std::make_shared<E>(std::move(e)))) {}
    // A smart pointer of another kind that can stand for an enumerator (it converts to one).
    template <class P, std::enable_if_t<IsOtherEnumeratorPointer<P>, int> = 0>
    Yield(const P& p) : m_Value(static_cast<std::shared_ptr<IEnumerator>>(p)) {}

    // A null shared pointer still counts as its pointer kind, so this is false for it.
    bool IsNull() const { return std::holds_alternative<std::monostate>(m_Value); }
    template <class T>
    bool Is() const { return std::holds_alternative<T>(m_Value); }
    // Throws std::bad_variant_access when another kind is held; TryAs gives null instead.
    template <class T>
    const T& As() const { return std::get<T>(m_Value); }
    template <class T>
    const T* TryAs() const { return std::get_if<T>(&m_Value); }
    const Value& Get() const { return m_Value; }

private:
    Value m_Value;
};

}  // namespace Engine
