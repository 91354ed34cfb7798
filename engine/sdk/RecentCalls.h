#pragma once
// What a stand-in keeps of the calls it was given, so tests and the player can show
// what was sent: the most recent ones only, oldest first, so a long run (an ad shown
// every few seconds for hours) does not grow it without end. Not locked: each
// stand-in guards its records with its own mutex.
#include <cstddef>
#include <deque>
#include <utility>
#include <vector>

namespace Engine {

template <class T>
class RecentCalls {
public:
    static constexpr size_t kKept = 1024;

    void Add(T call) {
        if (m_Calls.size() == kKept) m_Calls.pop_front();
        m_Calls.push_back(std::move(call));
    }
    std::vector<T> Snapshot() const { return std::vector<T>(m_Calls.begin(), m_Calls.end()); }
    bool Empty() const { return m_Calls.empty(); }
    const T& Back() const { return m_Calls.back(); }
    // Newest first, for searches that want the latest match.
    auto rbegin() const { return m_Calls.rbegin(); }
    auto rend() const { return m_Calls.rend(); }
    void Clear() { m_Calls.clear(); }

private:
    std::deque<T> m_Calls;
};

}  // namespace Engine
