#pragma once
// A callable of any signature that is called with an array of boxed arguments, the
// way deferred calls are queued. A wrong argument count or type is a failure of the
// call (thrown from DynamicInvoke), not of the queueing.
#include <any>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

namespace QXGame {

class DynamicDelegate {
public:
    DynamicDelegate() = default;
    DynamicDelegate(std::nullptr_t) {}

    // Any callable whose signature can be deduced (function pointer, lambda without
    // auto parameters, std::function). The method name defaults to the callable's type.
    template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, DynamicDelegate> &&
                                                 !std::is_same_v<std::decay_t<F>, std::nullptr_t>>>
    DynamicDelegate(F&& f) : DynamicDelegate(DemangledName(typeid(std::decay_t<F>).name()), std::forward<F>(f)) {}

    template <class F>
    DynamicDelegate(std::string methodName, F&& f) : m_MethodName(std::move(methodName)) {
        std::function fn{std::forward<F>(f)};
        m_Invoke = MakeInvoker(std::move(fn));
    }

    // Calls the target with the arguments; throws when they do not fit its signature.
    void DynamicInvoke(const std::vector<std::any>& args) const {
        if (!m_Invoke) throw std::logic_error("The delegate has no target.");
        m_Invoke(args);
    }
    const std::string& MethodName() const { return m_MethodName; }
    explicit operator bool() const { return static_cast<bool>(m_Invoke); }

    static std::string DemangledName(const char* mangled);

private:
    using Invoker = std::function<void(const std::vector<std::any>&)>;

    template <class R, class... A>
    static Invoker MakeInvoker(std::function<R(A...)> fn) {
        return [fn = std::move(fn)](const std::vector<std::any>& args) {
            if (args.size() != sizeof...(A)) throw std::invalid_argument("Parameter count mismatch.");
            CallWith(fn, args, std::index_sequence_for<A...>{});
        };
    }
    template <class R, class... A, size_t... I>
    static void CallWith(const std::function<R(A...)>& fn, const std::vector<std::any>& args, std::index_sequence<I...>) {
        fn(Unbox<A>(args[I])...);
    }
    template <class A>
    static std::decay_t<A> Unbox(const std::any& value) {
        using V = std::decay_t<A>;
        if (const V* v = std::any_cast<V>(&value)) return *v;
        if constexpr (std::is_pointer_v<V> || std::is_same_v<V, std::nullptr_t>) {
            if (!value.has_value()) return V{};
        }
        throw std::invalid_argument("Object of type " + DemangledName(value.type().name()) +
                                    " cannot be converted to type " + DemangledName(typeid(V).name()) + ".");
    }

    Invoker m_Invoke;
    std::string m_MethodName;
};

}  // namespace QXGame
