#pragma once
// A few worker threads shared by the engine's background work (bundle and asset loads),
// so a burst of requests costs queue pushes instead of thread starts. Jobs run in the
// order they were submitted. The Player owns one; its teardown shuts the pool down.
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace Engine {

class WorkerPool {
public:
    // min(4, hardware threads), at least one.
    static size_t DefaultWorkerCount();

    // The threads start with the first job, so a Player that loads nothing starts none.
    explicit WorkerPool(size_t workers = DefaultWorkerCount());
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    // Queues a job for a worker; false (and the job is dropped) once shut down. Jobs
    // must not throw: they report their failures through what they captured.
    bool Submit(std::function<void()> job);
    // Drops the jobs no worker has taken, waits for the running ones and joins the
    // threads. Any thread but a worker may call it; later calls do nothing.
    void Shutdown();

    size_t WorkerCount() const { return m_WorkerCount; }
    // True once Shutdown began: a long-running job should stop early.
    bool IsStopping() const { return m_StoppingFlag.load(std::memory_order_acquire); }
    size_t QueuedCount() const;

private:
    void Run();

    const size_t m_WorkerCount;
    mutable std::mutex m_Mutex;
    std::condition_variable m_Wake;
    std::deque<std::function<void()>> m_Queue;
    std::vector<std::thread> m_Threads;
    size_t m_Sleeping = 0;  // workers waiting on m_Wake
    bool m_Stopping = false;
    // Mirrors read without the lock by workers looking for work before they sleep.
    std::atomic<size_t> m_Queued{0};
    std::atomic<bool> m_StoppingFlag{false};
};

}  // namespace Engine
