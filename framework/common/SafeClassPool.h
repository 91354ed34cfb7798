#pragma once
// SafeClassPool<T>: the pool of ClassPool<T> over a SafeQueue, for several threads.
// New objects are built outside the lock. A recycled null looks like an empty pool.
#include "framework/common/SafeQueue.h"

#include <memory>
#include <type_traits>

namespace QXGame {

template <class T>
class SafeClassPool {
    static_assert(std::is_default_constructible_v<T>, "pooled types need a parameterless constructor");

public:
    SafeClassPool() = default;
    explicit SafeClassPool(int initCount) : classPool(initCount) {}

    std::shared_ptr<T> GetClass() {
        if (auto idle = classPool.Dequeue()) return idle;
        return std::make_shared<T>();
    }
    void RecycleClass(std::shared_ptr<T> _class) { classPool.Enqueue(std::move(_class)); }
    void Clear() { classPool.Clear(); }

private:
    SafeQueue<T> classPool;
};

}  // namespace QXGame
