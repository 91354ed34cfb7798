#pragma once
// Callbacks with identity. A bound member (object + member function) equals every
// other binding of the same pair; a lambda equals only copies of the Action it was
// wrapped in. Removing from an Event removes the last matching entry.
#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <functional>
#include <vector>

namespace Engine {

namespace detail {
inline uint64_t NextActionId() {
    static std::atomic<uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}
}  // namespace detail

template <class... Args>
class Action {
public:
    Action() = default;
    Action(std::nullptr_t) {}

    template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, Action> &&
                                                 !std::is_same_v<std::decay_t<F>, std::nullptr_t> &&
                                                 std::is_invocable_v<F&, Args...>>>
    Action(F&& f) : m_Fn(std::forward<F>(f)), m_Id(detail::NextActionId()) {}

    template <class T>
    static Action Bind(T* target, void (T::*method)(Args...)) {
        return MakeBound(target, method, [target, method](Args... a) { (target->*method)(std::forward<Args>(a)...); });
    }
    template <class T>
    static Action Bind(const T* target, void (T::*method)(Args...) const) {
        return MakeBound(target, method, [target, method](Args... a) { (target->*method)(std::forward<Args>(a)...); });
    }

    void operator()(Args... args) const {
        if (m_Fn) m_Fn(std::forward<Args>(args)...);
    }
    explicit operator bool() const { return static_cast<bool>(m_Fn); }
    bool operator==(const Action& o) const {
        if (!m_Fn || !o.m_Fn) return !m_Fn && !o.m_Fn;
        if (m_Target || o.m_Target) return m_Target == o.m_Target && m_Method == o.m_Method;
        return m_Id == o.m_Id;
    }
    bool operator==(std::nullptr_t) const { return !m_Fn; }
    const void* Target() const { return m_Target; }

private:
    using MethodBytes = std::array<unsigned char, 2 * sizeof(void*)>;
    template <class T, class M, class F>
    static Action MakeBound(const T* target, M method, F&& call) {
        static_assert(sizeof(M) <= sizeof(MethodBytes));
        Action a;
        a.m_Fn = std::forward<F>(call);
        a.m_Target = target;
        a.m_Method.fill(0);
        std::memcpy(a.m_Method.data(), &method, sizeof(M));
        return a;
    }

    std::function<void(Args...)> m_Fn;
    const void* m_Target = nullptr;
    MethodBytes m_Method{};
    uint64_t m_Id = 0;
};

template <class... Args>
class Event {
public:
    using ActionType = Action<Args...>;

    void Add(ActionType a) {
        if (a) m_List.push_back(std::move(a));
    }
    void Remove(const ActionType& a) {
        for (size_t i = m_List.size(); i-- > 0;) {
            if (m_List[i] == a) {
                m_List.erase(m_List.begin() + static_cast<std::ptrdiff_t>(i));
                return;
            }
        }
    }
    Event& operator+=(ActionType a) { Add(std::move(a)); return *this; }
    Event& operator-=(const ActionType& a) { Remove(a); return *this; }

    // Callbacks added or removed during the call take effect on the next call.
    void Invoke(Args... args) const {
        if (m_List.empty()) return;
        if (m_List.size() == 1) {
            ActionType one = m_List.front();
            one(args...);
            return;
        }
        auto snapshot = m_List;
        for (auto& a : snapshot) a(args...);
    }
    void operator()(Args... args) const { Invoke(args...); }
    // Calls every callback once and empties the event, with no copy of the list; callbacks
    // added during the call stay for a later call.
    void InvokeAndClear(Args... args) {
        std::vector<ActionType> list = std::move(m_List);
        m_List.clear();
        for (auto& a : list) a(args...);
    }

    void Clear() { m_List.clear(); }
    bool Empty() const { return m_List.empty(); }
    size_t Count() const { return m_List.size(); }
    bool Contains(const ActionType& a) const {
        for (auto& x : m_List)
            if (x == a) return true;
        return false;
    }

private:
    std::vector<ActionType> m_List;
};

}  // namespace Engine
