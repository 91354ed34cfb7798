#pragma once
// RingQueue<T>: a first-in-first-out queue over one growing ring of slots. Unlike
// std::deque it keeps its storage while items cycle through, so a pool that hands
// out and takes back objects at a steady rate allocates nothing once warm.
#include <cstddef>
#include <utility>
#include <vector>

namespace QXGame::Common {

template <class T>
class RingQueue {
public:
    RingQueue() = default;
    explicit RingQueue(size_t capacity) { m_Slots.resize(capacity); }

    size_t Count() const { return m_Count; }
    bool Empty() const { return m_Count == 0; }

    void Enqueue(T item) {
        if (m_Count == m_Slots.size()) Grow();
        m_Slots[(m_Head + m_Count) % m_Slots.size()] = std::move(item);
        ++m_Count;
    }
    // Precondition: not empty.
    T Dequeue() {
        T item = std::move(m_Slots[m_Head]);
        m_Slots[m_Head] = T{};
        m_Head = (m_Head + 1) % m_Slots.size();
        --m_Count;
        return item;
    }
    void Clear() {
        for (size_t i = 0; i < m_Count; ++i) m_Slots[(m_Head + i) % m_Slots.size()] = T{};
        m_Head = 0;
        m_Count = 0;
    }

private:
    void Grow() {
        std::vector<T> bigger(m_Slots.empty() ? 4 : m_Slots.size() * 2);
        for (size_t i = 0; i < m_Count; ++i) bigger[i] = std::move(m_Slots[(m_Head + i) % m_Slots.size()]);
        m_Slots.swap(bigger);
        m_Head = 0;
    }

    std::vector<T> m_Slots;
    size_t m_Head = 0;
    size_t m_Count = 0;
};

}  // namespace QXGame::Common
