#include "engine/bundle/BundleLoadOperation.h"

#include "engine/bundle/BundleWorkQueue.h"
#include "engine/runtime/MainThread.h"
#include "engine/runtime/Player.h"
#include "engine/runtime/Time.h"

#include <chrono>
#include <exception>
#include <thread>
#include <vector>

namespace Engine {

namespace {
// How long the main thread lets a worker finish a read it has begun before reading it too.
constexpr auto kGraceForWorker = std::chrono::microseconds(50);
}  // namespace

// The requests polled by one posted closure: every request started while nothing else
// was posted joins the last one, so a burst costs one post and the requests keep their
// place among the other posted completions. Main thread only.
struct BundleCompletionPass {
    std::vector<std::shared_ptr<BundleLoadOperation>> operations;
    PostedFrom postedFrom{};

    static std::shared_ptr<BundleCompletionPass>& Open() {
        static std::shared_ptr<BundleCompletionPass> open;
        return open;
    }
    static uint64_t& OpenTicket() {
        static uint64_t ticket = 0;
        return ticket;
    }
    // The list of the pass that ran last, emptied: the next pass starts with its room.
    static std::vector<std::shared_ptr<BundleLoadOperation>>& Spare() {
        static std::vector<std::shared_ptr<BundleLoadOperation>> spare;
        return spare;
    }

    void Run() {
        if (Open().get() == this) Open().reset();  // requests polled from here on join a later pass
        BundleWorkQueue::FlushCurrent();
        for (auto& operation : operations) {
            // Each guarded on its own, as separate posts were: one failing callback does not stop the others.
            MainThread::RunGuarded([&] { operation->Poll(operation); }, postedFrom);
            operation.reset();
        }
        operations.clear();
        if (operations.capacity() > Spare().capacity()) Spare().swap(operations);
    }
};

void BundleLoadOperation::Begin(const std::shared_ptr<BundleLoadOperation>& operation, bool toWorker) {
    operation->m_StartFrame = Time::FrameCount();
    Player* player = Player::Current();
    if (!toWorker || !player) {
        // Without a Player there are no workers: read now; WaitForCompletion completes it.
        operation->Claim();
        operation->RunWork(kMainSlot);
    } else if (const auto& pool = player->Workers()) {
        // Held weakly in the queue: the polling below keeps the request alive until it
        // completes, and a request the main thread already read must not stay alive there.
        operation->m_Queue = BundleWorkQueue::For(pool);
        operation->m_Queue->Push(operation);
    }
    if (player) {
        // Started during the Player's teardown the pool is already gone: abandoned at once.
        operation->m_Bound = true;
        operation->m_Pool = player->Workers();
    }
    PollCompletion(operation);
}

void BundleLoadOperation::PollCompletion(std::shared_ptr<BundleLoadOperation> operation) {
    auto& open = BundleCompletionPass::Open();
    if (!open || MainThread::LastTicket() != BundleCompletionPass::OpenTicket()) {
        open = std::make_shared<BundleCompletionPass>();
        open->operations.swap(BundleCompletionPass::Spare());
        open->postedFrom = PostedFrom::Here();
        BundleCompletionPass::OpenTicket() = MainThread::Post([pass = open]() { pass->Run(); }, open->postedFrom);
    }
    open->operations.push_back(std::move(operation));
}

void BundleLoadOperation::Poll(std::shared_ptr<BundleLoadOperation>& self) {
    if (IsDone() || IsAbandoned()) return;
    Player* player = Player::Current();
    bool waitForWork = player && player->Options().manualClock;
    if (Time::FrameCount() == m_StartFrame || (!waitForWork && !WorkDone())) {
        PollCompletion(std::move(self));
        return;
    }
    // Every request of the pass completes in this frame anyway: the main thread reads
    // the newest queued ones while workers read the oldest.
    Finish(true);
}

void BundleLoadOperation::WaitForCompletion() {
    if (IsDone() || IsAbandoned()) return;
    Finish(false);
}

void BundleLoadOperation::Finish(bool helpMeanwhile) {
    if (Claim()) {
        // No worker has taken it yet: read here rather than wait behind the queue.
        RunWork(kMainSlot);
    } else {
        while (helpMeanwhile && !WorkDone() && m_Queue && m_Queue->RunNewest()) {
        }
        // A worker reads it now. Reads are short: give it a moment, then read here too
        // rather than sleep until a worker that lost its core gets one back.
        if (!WorkDone()) {
            auto until = std::chrono::steady_clock::now() + kGraceForWorker;
            while (!WorkDone() && std::chrono::steady_clock::now() < until) std::this_thread::yield();
            if (!WorkDone() && CanWorkTwice()) RunWork(kMainSlot);
            m_Winner.wait(-1, std::memory_order_acquire);
        }
    }
    Complete();
    SetProgress(1.0f);
    MarkDone();
}

void BundleLoadOperation::RunWork(int slot) {
    try {
        Work(slot);
    } catch (const std::exception& e) {
        m_WorkFailure[static_cast<size_t>(slot)] = e.what();
    }
    int none = -1;
    if (m_Winner.compare_exchange_strong(none, slot, std::memory_order_acq_rel)) m_Winner.notify_all();
    else DiscardWork(slot);
}

}  // namespace Engine
