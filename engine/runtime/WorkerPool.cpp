#include "engine/runtime/WorkerPool.h"

#include <algorithm>
#include <chrono>

namespace Engine {

namespace {
// How long a worker that ran out of jobs keeps looking before it sleeps: the main thread
// queues a burst of small reads faster than a sleeping thread can be woken for each.
constexpr auto kSpinBeforeSleep = std::chrono::microseconds(50);
}  // namespace

size_t WorkerPool::DefaultWorkerCount() {
    size_t hardware = std::thread::hardware_concurrency();
    return std::clamp<size_t>(hardware, 1, 4);
}

WorkerPool::WorkerPool(size_t workers) : m_WorkerCount(std::max<size_t>(workers, 1)) {}

WorkerPool::~WorkerPool() { Shutdown(); }

bool WorkerPool::Submit(std::function<void()> job) {
    bool wake = false;
    {
        std::lock_guard lock(m_Mutex);
        if (m_Stopping) return false;
        m_Queue.push_back(std::move(job));
        m_Queued.store(m_Queue.size(), std::memory_order_release);
        // Workers that are awake take the next job themselves; another one is needed only
        // while the queue holds more jobs than they are: woken if asleep, else started.
        size_t awake = m_Threads.size() - m_Sleeping;
        if (m_Queue.size() > awake) {
            if (m_Sleeping > 0) wake = true;
            else if (m_Threads.size() < m_WorkerCount) m_Threads.emplace_back([this] { Run(); });
        }
    }
    if (wake) m_Wake.notify_one();
    return true;
}

void WorkerPool::Shutdown() {
    std::deque<std::function<void()>> dropped;
    std::vector<std::thread> threads;
    {
        std::lock_guard lock(m_Mutex);
        m_Stopping = true;
        m_StoppingFlag.store(true, std::memory_order_release);
        dropped.swap(m_Queue);
        m_Queued.store(0, std::memory_order_release);
        threads.swap(m_Threads);
    }
    m_Wake.notify_all();
    for (auto& t : threads) t.join();
    // Released outside the lock: a job's captures may own things whose destructors take time.
    dropped.clear();
}

size_t WorkerPool::QueuedCount() const {
    std::lock_guard lock(m_Mutex);
    return m_Queue.size();
}

void WorkerPool::Run() {
    std::unique_lock lock(m_Mutex);
    for (;;) {
        if (m_Queue.empty() && !m_Stopping) {
            lock.unlock();
            auto until = std::chrono::steady_clock::now() + kSpinBeforeSleep;
            while (m_Queued.load(std::memory_order_acquire) == 0 && !m_StoppingFlag.load(std::memory_order_acquire) &&
                   std::chrono::steady_clock::now() < until)
                std::this_thread::yield();
            lock.lock();
            ++m_Sleeping;
            m_Wake.wait(lock, [this] { return m_Stopping || !m_Queue.empty(); });
            --m_Sleeping;
        }
        if (m_Stopping) return;
        std::function<void()> job = std::move(m_Queue.front());
        m_Queue.pop_front();
        m_Queued.store(m_Queue.size(), std::memory_order_release);
        lock.unlock();
        job();
        job = nullptr;
        lock.lock();
    }
}

}  // namespace Engine
