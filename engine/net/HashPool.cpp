#include "engine/net/HashPool.h"

#include <algorithm>

namespace Engine {

HashPool& HashPool::Instance() {
    static HashPool pool;
    return pool;
}

HashPool::HashPool() {
    // A small body's job hashes it and places its file; the placing serialises on the
    // folder's lock, so more workers buy nothing there. Two already keep up with 20
    // small transfers, one does not; from two to eight the measured difference stays
    // inside the noise, and the larger pools hash more large bodies side by side.
    unsigned cores = std::thread::hardware_concurrency();
    unsigned count = std::clamp(cores, 4u, 8u);
    for (unsigned i = 0; i < count; ++i) m_Workers.emplace_back([this] { Work(); });
}

HashPool::~HashPool() {
    {
        std::lock_guard lock(m_Mutex);
        m_Stop = true;
        m_Jobs.clear();
    }
    m_Ready.notify_all();
    for (auto& w : m_Workers) w.join();
}

void HashPool::Post(std::function<void()> job) {
    {
        std::lock_guard lock(m_Mutex);
        m_Jobs.push_back(std::move(job));
    }
    m_Ready.notify_one();
}

void HashPool::Work() {
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(m_Mutex);
            m_Ready.wait(lock, [this] { return m_Stop || !m_Jobs.empty(); });
            if (m_Stop) return;
            job = std::move(m_Jobs.front());
            m_Jobs.pop_front();
        }
        job();
    }
}

}  // namespace Engine
