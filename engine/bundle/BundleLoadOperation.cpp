#include "engine/bundle/BundleLoadOperation.h"

#include "engine/runtime/MainThread.h"
#include "engine/runtime/Player.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/WorkerPool.h"

#include <exception>

namespace Engine {

void BundleLoadOperation::Begin(const std::shared_ptr<BundleLoadOperation>& operation, bool hasWork) {
    operation->m_StartFrame = Time::FrameCount();
    Player* player = Player::Current();
    if (!hasWork || !player) {
        // Without a Player there are no workers: read now; WaitForCompletion completes it.
        operation->Claim();
        operation->RunWork();
    } else if (const auto& pool = player->Workers()) {
        // Weak: the polling below keeps the request alive until it completes, and a job
        // the main thread already did must not keep it alive in the queue.
        pool->Submit([weak = std::weak_ptr<BundleLoadOperation>(operation)] {
            auto self = weak.lock();
            if (self && self->Claim()) self->RunWork();
        });
    }
    if (player) {
        // Started during the Player's teardown the pool is already gone: abandoned at once.
        operation->m_Bound = true;
        operation->m_Pool = player->Workers();
    }
    PollCompletion(operation);
}

void BundleLoadOperation::PollCompletion(std::shared_ptr<BundleLoadOperation> operation) {
    MainThread::Post([operation]() {
        if (operation->IsDone() || operation->IsAbandoned()) return;
        Player* player = Player::Current();
        bool waitForWork = player && player->Options().manualClock;
        if (Time::FrameCount() == operation->m_StartFrame || (!waitForWork && !operation->WorkDone())) {
            PollCompletion(operation);
            return;
        }
        operation->WaitForCompletion();
    });
}

void BundleLoadOperation::WaitForCompletion() {
    if (IsDone() || IsAbandoned()) return;
    if (Claim()) {
        // No worker has taken it yet: read here rather than wait behind the queue.
        RunWork();
    } else {
        std::unique_lock lock(m_Mutex);
        m_Waiting = true;
        m_WorkDoneChanged.wait(lock, [this] { return m_WorkDone; });
    }
    Complete();
    SetProgress(1.0f);
    MarkDone();
}

void BundleLoadOperation::RunWork() {
    std::string failure;
    try {
        Work();
    } catch (const std::exception& e) {
        failure = e.what();
    }
    bool waiting;
    {
        std::lock_guard lock(m_Mutex);
        m_WorkFailure = std::move(failure);
        m_WorkDone = true;
        waiting = m_Waiting;
    }
    if (waiting) m_WorkDoneChanged.notify_all();
}

bool BundleLoadOperation::WorkDone() {
    std::lock_guard lock(m_Mutex);
    return m_WorkDone;
}

}  // namespace Engine
