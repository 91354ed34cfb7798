#pragma once
// ClassPool<T>: a single-threaded pool of reusable objects, handed out as shared
// references. It holds only the idle objects and hands back the one recycled
// earliest; nothing is reset or refused on recycle, callers reset what they return.
#include "framework/common/RingQueue.h"

#include <memory>
#include <type_traits>

namespace QXGame::Common {

template <class T>
class ClassPool {
    static_assert(std::is_default_constructible_v<T>, "pooled types need a parameterless constructor");

public:
    ClassPool() = default;
    // Pre-sizes the idle queue; no objects are built in advance.
    explicit ClassPool(int initCount) : classPool(initCount > 0 ? static_cast<size_t>(initCount) : 0) {}

    std::shared_ptr<T> GetClass() {
        if (classPool.Empty()) return std::make_shared<T>();
        return classPool.Dequeue();
    }
    void RecycleClass(std::shared_ptr<T> _class) { classPool.Enqueue(std::move(_class)); }
    void Clear() { classPool.Clear(); }

    // Idle objects now held (for diagnostics and tests).
    int IdleCount() const { return static_cast<int>(classPool.Count()); }

private:
    RingQueue<std::shared_ptr<T>> classPool;
};

}  // namespace QXGame::Common
