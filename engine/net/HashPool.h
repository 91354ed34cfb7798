#pragma once
// A few worker threads that hash finished downloads and write the small ones, so the
// network thread only moves bytes and the MD5 and file writes of many parallel
// transfers spread over cores instead of queuing on one. Jobs still
// queued when the process ends are dropped.
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace Engine {

class HashPool {
public:
    static HashPool& Instance();
    ~HashPool();
    HashPool(const HashPool&) = delete;
    HashPool& operator=(const HashPool&) = delete;

    void Post(std::function<void()> job);
    size_t WorkerCount() const { return m_Workers.size(); }

private:
    HashPool();
    void Work();

    std::mutex m_Mutex;
    std::condition_variable m_Ready;
    std::deque<std::function<void()>> m_Jobs;
    bool m_Stop = false;
    std::vector<std::thread> m_Workers;
};

}  // namespace Engine
