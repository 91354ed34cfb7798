#pragma once
// A lock for critical sections of a few instructions (a queue push or pop) taken by the
// main thread and the workers many times a frame. A blocked std::mutex costs its holder a
// wake-up call on every unlock; this one spins, yielding once a wait grows long.
#include <atomic>
#include <thread>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace Engine {

class SpinLock {
public:
    void lock() {
        for (int spins = 0; m_Held.exchange(true, std::memory_order_acquire);) {
            while (m_Held.load(std::memory_order_relaxed)) {
                if (++spins < 64) Pause();
                else std::this_thread::yield();  // the holder may have lost its core
            }
        }
    }
    bool try_lock() { return !m_Held.load(std::memory_order_relaxed) && !m_Held.exchange(true, std::memory_order_acquire); }
    void unlock() { m_Held.store(false, std::memory_order_release); }

private:
    static void Pause() {
#if defined(__x86_64__) || defined(__i386__)
        _mm_pause();
#elif defined(__aarch64__)
        asm volatile("yield");
#endif
    }
    std::atomic<bool> m_Held{false};
};

}  // namespace Engine
