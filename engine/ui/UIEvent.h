#pragma once
// UIEvent: the event of a UI control. Content binds methods by name (persistent
// calls, saved with the object); code adds listeners. Invoke runs the persistent
// calls, then the listeners.
#include "engine/core/Event.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Object.h"
#include "engine/ui/UIEventMethods.h"

#include <string>
#include <vector>

namespace Engine {

struct PersistentCall {
    Ref<Object> target;
    std::string methodName;
    std::string argument;
    void Fields(FieldVisitor& v) {
        v.Field("m_Target", target);
        v.Field("m_MethodName", methodName);
        v.Field("m_Argument", argument);
    }
};

template <class... Args>
class UIEvent {
public:
    void AddListener(Action<Args...> listener) { m_Listeners.Add(std::move(listener)); }
    void RemoveListener(const Action<Args...>& listener) { m_Listeners.Remove(listener); }
    void RemoveAllListeners() { m_Listeners.Clear(); }
    int ListenerCount() const { return static_cast<int>(m_Listeners.Count()); }

    void AddPersistentCall(Ref<Object> target, std::string method, std::string argument = {}) {
        m_Calls.push_back({std::move(target), std::move(method), std::move(argument)});
    }
    int GetPersistentEventCount() const { return static_cast<int>(m_Calls.size()); }

    void Invoke(Args... args) const {
        auto calls = m_Calls;
        for (const auto& c : calls) UIEventMethods::Invoke(c.target.Get(), c.methodName, c.argument);
        m_Listeners.Invoke(args...);
    }

    void Fields(FieldVisitor& v) { v.Field("m_PersistentCalls", m_Calls); }

private:
    std::vector<PersistentCall> m_Calls;
    Event<Args...> m_Listeners;
};

}  // namespace Engine
