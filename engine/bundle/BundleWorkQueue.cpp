#include "engine/bundle/BundleWorkQueue.h"

#include "engine/bundle/BundleLoadOperation.h"
#include "engine/runtime/WorkerPool.h"

#include <algorithm>
#include <array>
#include <thread>

namespace Engine {

std::shared_ptr<BundleWorkQueue>& BundleWorkQueue::Current() {
    static std::shared_ptr<BundleWorkQueue> current;
    return current;
}

void BundleWorkQueue::FlushCurrent() {
    if (auto& current = Current()) current->Flush();
}

std::shared_ptr<BundleWorkQueue> BundleWorkQueue::For(const std::shared_ptr<WorkerPool>& pool) {
    // Called for every request: compared by owner, which touches no reference count the
    // workers touch too. A pool's control block outlives it while a weak pointer to it
    // remains, so a later pool can never be taken for an earlier one.
    auto& current = Current();
    static std::weak_ptr<WorkerPool> currentPool;
    if (!current || currentPool.owner_before(pool) || pool.owner_before(currentPool)) {
        current = std::make_shared<BundleWorkQueue>();
        current->m_Pool = pool;
        current->m_WorkerCount = pool->WorkerCount();
        currentPool = pool;
    }
    return current;
}

bool BundleWorkQueue::Push(const std::shared_ptr<BundleLoadOperation>& operation) {
    m_MainSide.emplace_back(operation);
    std::unique_lock lock(m_Mutex, std::try_to_lock);
    if (!lock.owns_lock()) {
        if (m_MainSide.size() < kChunk) return true;
        lock.lock();
    }
    return HandOver(lock);
}

void BundleWorkQueue::Flush() {
    if (m_MainSide.empty()) return;
    std::unique_lock lock(m_Mutex);
    HandOver(lock);
}

bool BundleWorkQueue::HandOver(std::unique_lock<std::mutex>& lock) {
    for (auto& waiting : m_MainSide) m_Pending.push_back(std::move(waiting));
    m_MainSide.clear();
    // One more draining job while there are more requests than jobs, up to a job per worker.
    if (m_Draining >= m_WorkerCount || m_Draining >= m_Pending.size()) return true;
    std::shared_ptr<WorkerPool> pool = m_Pool.lock();
    if (!pool) return false;
    ++m_Draining;
    // Submitted outside the lock: the pool takes its own, and a draining worker must not wait on both.
    lock.unlock();
    if (pool->Submit([queue = shared_from_this(), raw = pool.get()] { queue->Drain(*raw); })) return true;
    lock.lock();
    --m_Draining;
    return false;
}

size_t BundleWorkQueue::PendingCount() const {
    std::lock_guard lock(m_Mutex);
    return m_Pending.size();
}

bool BundleWorkQueue::RunNewest() {
    std::weak_ptr<BundleLoadOperation> newest;
    if (!m_MainSide.empty()) {
        newest = std::move(m_MainSide.back());
        m_MainSide.pop_back();
    } else {
        std::lock_guard lock(m_Mutex);
        if (m_Pending.empty()) return false;
        newest = std::move(m_Pending.back());
        m_Pending.pop_back();
    }
    if (auto operation = newest.lock()) operation->RunQueued();
    return true;
}

void BundleWorkQueue::Drain(WorkerPool& pool) {
    std::array<std::weak_ptr<BundleLoadOperation>, kChunk> chunk;
    for (;;) {
        size_t taken = 0;
        {
            // Workers never sleep on the lock: the main thread pushes under it for every
            // request, and each sleeper would cost it a wake-up call on unlock.
            std::unique_lock lock(m_Mutex, std::try_to_lock);
            while (!lock.owns_lock()) {
                std::this_thread::yield();
                lock.try_lock();
            }
            // A pool shutting down reads no more: what is left is abandoned with the Player.
            // A share of what waits, so that a short burst still spreads over the workers.
            size_t share = std::clamp<size_t>(m_Pending.size() / m_WorkerCount, 1, kChunk);
            if (!pool.IsStopping())
                for (; taken < share && !m_Pending.empty(); ++taken) {
                    chunk[taken] = std::move(m_Pending.front());
                    m_Pending.pop_front();
                }
            if (taken == 0) {
                --m_Draining;
                return;
            }
        }
        for (size_t i = 0; i < taken; ++i) {
            if (auto operation = chunk[i].lock()) operation->RunQueued();
            chunk[i].reset();
        }
    }
}

}  // namespace Engine
