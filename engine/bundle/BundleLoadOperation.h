#pragma once
// What the bundle and asset requests share: the reading runs on the Player's worker pool
// (or on the main thread inside WaitForCompletion when no worker has taken it yet); the
// result is made on the main thread in a frame after the one that started it. Under the
// manual clock that frame is always the next one, so tests see a fixed frame.
//
// A request belongs to the Player it was started in. When that Player is torn down
// first, the request is abandoned: it never completes and its callbacks never run.
#include "engine/runtime/AsyncOperation.h"

#include <atomic>
#include <memory>
#include <string>

namespace Engine {

class BundleWorkQueue;
class WorkerPool;

class BundleLoadOperation : public AsyncOperation {
public:
    // Main thread only.
    void WaitForCompletion() final;
    bool IsAbandoned() const { return m_Bound && m_Pool.expired(); }

protected:
    // The work writes into one of two result slots: a worker's into kWorkerSlot, the main
    // thread's into kMainSlot. When a worker has not finished by the time the main thread
    // needs the result (it may have lost its core on a loaded machine), the main thread
    // does the same work into its own slot, and whichever finishes first is used.
    static constexpr int kWorkerSlot = 0, kMainSlot = 1;
    // Runs on a worker or the main thread; touches no engine object and no other slot.
    virtual void Work(int slot) = 0;
    // False when the work takes its input away (it can then run only once).
    virtual bool CanWorkTwice() const { return true; }
    // The work that finished second lets go of what it made, on its own thread.
    virtual void DiscardWork(int slot) = 0;
    // Main thread, once the work is done: makes the result from ResultSlot().
    virtual void Complete() = 0;
    int ResultSlot() const { return m_Winner.load(std::memory_order_acquire); }
    // Set when Work threw; Complete reports it.
    const std::string& WorkFailure() const { return m_WorkFailure[static_cast<size_t>(ResultSlot())]; }

    // Called by the request's Start once its inputs are set; `toWorker` false does the
    // work at once on the calling thread (for none, or for work cheaper than a hand-over).
    // Either way it completes in a later frame.
    static void Begin(const std::shared_ptr<BundleLoadOperation>& operation, bool toWorker = true);

private:
    friend class BundleWorkQueue;
    friend struct BundleCompletionPass;
    static void PollCompletion(std::shared_ptr<BundleLoadOperation> operation);
    // One request's turn in the frame loop's pass: completes it, or polls again later.
    void Poll(std::shared_ptr<BundleLoadOperation>& self);
    bool Claim() { return !m_Claimed.exchange(true, std::memory_order_acq_rel); }
    // A worker's turn: reads unless the main thread got there first.
    void RunQueued() {
        if (Claim()) RunWork(kWorkerSlot);
    }
    void RunWork(int slot);
    bool WorkDone() const { return m_Winner.load(std::memory_order_acquire) >= 0; }
    // Reads (or waits for the worker's read), then completes. `helpMeanwhile`: while a
    // worker reads this one, the caller reads others still queued instead of sleeping.
    void Finish(bool helpMeanwhile);

    std::atomic<bool> m_Claimed{false};
    // The slot of the first work to finish, -1 before; set (release) after that work
    // wrote its results, its m_WorkFailure among them.
    std::atomic<int> m_Winner{-1};
    std::string m_WorkFailure[2];
    std::weak_ptr<WorkerPool> m_Pool;
    std::shared_ptr<BundleWorkQueue> m_Queue;  // where it waits for a worker
    bool m_Bound = false;
    int m_StartFrame = 0;
};

}  // namespace Engine
