#pragma once
// Singleton<T>: a plain process-wide object, built on the first request and kept
// until the process ends. Creation is serialised per T; a constructor that throws
// leaves nothing stored and the next request tries again.
#include <atomic>
#include <mutex>

namespace QXGame::Common {

template <class T>
class Singleton {
public:
    Singleton() = default;

    static T& Instance() {
        // The first test takes no lock; the acquire load pairs with the release below.
        if (T* p = instance.load(std::memory_order_acquire)) return *p;
        std::lock_guard<std::mutex> guard(_lock);
        T* p = instance.load(std::memory_order_relaxed);
        if (!p) {
            p = new T();
            instance.store(p, std::memory_order_release);
        }
        return *p;
    }

private:
    static inline std::atomic<T*> instance{nullptr};
    static inline std::mutex _lock;
};

}  // namespace QXGame::Common
