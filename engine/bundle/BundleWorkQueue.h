#pragma once
// The reads of bundle and asset requests waiting for a worker. They wait in a list of
// their own and the pool runs a few draining jobs, one per worker at most, instead of a
// job per request: a burst of small reads costs a push each, and the workers take them
// in chunks, so the main thread and the workers seldom meet on a lock.
//
// A queued request is held weakly: one that the main thread already read (or that
// nobody holds any more) is skipped.
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <vector>

namespace Engine {

class BundleLoadOperation;
class WorkerPool;

class BundleWorkQueue : public std::enable_shared_from_this<BundleWorkQueue> {
public:
    // The queue in front of `pool`; a pool gets its own on first use. Main thread only.
    static std::shared_ptr<BundleWorkQueue> For(const std::shared_ptr<WorkerPool>& pool);

    // Main thread only. False once the pool is shut down: the request is then never read
    // by a worker. While a worker holds the lock the request waits on the main thread's
    // side, handed over with a later push or the next Flush, so the main thread never
    // sleeps on the lock.
    bool Push(const std::shared_ptr<BundleLoadOperation>& operation);
    // Main thread only: hands over what still waits on the main thread's side.
    void Flush();
    // Flushes the queue of the current pool, if there is one (the frame loop's pass does).
    static void FlushCurrent();
    size_t PendingCount() const;
    // Main thread only: reads the request queued last; false when none waits.
    bool RunNewest();

private:
    // How many requests a worker takes per visit to the lock.
    static constexpr size_t kChunk = 8;
    void Drain(WorkerPool& pool);
    bool HandOver(std::unique_lock<std::mutex>& lock);
    static std::shared_ptr<BundleWorkQueue>& Current();

    std::weak_ptr<WorkerPool> m_Pool;
    size_t m_WorkerCount = 1;
    mutable std::mutex m_Mutex;
    std::deque<std::weak_ptr<BundleLoadOperation>> m_Pending;
    size_t m_Draining = 0;  // draining jobs submitted and not yet finished
    std::vector<std::weak_ptr<BundleLoadOperation>> m_MainSide;  // main thread only
};

}  // namespace Engine
