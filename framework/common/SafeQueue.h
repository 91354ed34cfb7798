#pragma once
// SafeQueue<T>: a first-in-first-out queue of shared references that producer and
// consumer threads share. Every operation holds the lock for its whole run; the
// emptiness test and the removal in Dequeue are one hold, so no item is handed out
// twice and an empty queue answers null instead of failing.
#include "framework/common/RingQueue.h"

#include <memory>
#include <mutex>
#include <utility>

namespace QXGame {

template <class T>
class SafeQueue {
public:
    SafeQueue() = default;
    explicit SafeQueue(int count) : mQueue(count > 0 ? static_cast<size_t>(count) : 0) {}
    SafeQueue(const SafeQueue&) = delete;
    SafeQueue& operator=(const SafeQueue&) = delete;

    // May be stale by the time the caller uses it.
    int Count() const {
        std::lock_guard<std::mutex> hold(mLock);
        return static_cast<int>(mQueue.Count());
    }
    void Enqueue(std::shared_ptr<T> _t) {
        std::lock_guard<std::mutex> hold(mLock);
        mQueue.Enqueue(std::move(_t));
    }
    std::shared_ptr<T> Dequeue() {
        std::lock_guard<std::mutex> hold(mLock);
        if (mQueue.Empty()) return nullptr;
        return mQueue.Dequeue();
    }
    void Clear() {
        // Dropped items are released after the lock, so their destructors never run under it.
        Common::RingQueue<std::shared_ptr<T>> dropped;
        {
            std::lock_guard<std::mutex> hold(mLock);
            std::swap(dropped, mQueue);
        }
    }

private:
    Common::RingQueue<std::shared_ptr<T>> mQueue;
    mutable std::mutex mLock;
};

}  // namespace QXGame
