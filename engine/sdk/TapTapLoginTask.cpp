/*
 * Completes a login task once and delivers the outcome to its continuations. Succeed, Cancel and
 * Fail go through Complete, which stores the result under the mutex and takes the waiting
 * continuations. ContinueWith queues while the task is pending and otherwise posts at once; both
 * routes end in PostContinuations.
 */
#include "engine/sdk/TapTapLoginTask.h"

#include "engine/runtime/MainThread.h"

namespace Engine {

TapTapLoginTask::Status TapTapLoginTask::GetStatus() const {
    std::lock_guard<std::mutex> hold(m_Mutex);
    return m_Status;
}

TapTapAccount TapTapLoginTask::Account() const {
    std::lock_guard<std::mutex> hold(m_Mutex);
    return m_Account;
}

std::string TapTapLoginTask::Error() const {
    std::lock_guard<std::mutex> hold(m_Mutex);
    return m_Error;
}

void TapTapLoginTask::ContinueWith(Continuation continuation) {
    if (!continuation) return;
    std::vector<Continuation> now;
    {
        std::lock_guard<std::mutex> hold(m_Mutex);
        // The status test and the queuing share one lock, so a completion on another thread cannot
        // fall between them and leave this continuation waiting forever.
        if (m_Status == Status::Pending) {
            m_Continuations.push_back(std::move(continuation));
            return;
        }
        now.push_back(std::move(continuation));
    }
    PostContinuations(std::move(now));
}

bool TapTapLoginTask::Succeed(TapTapAccount account) { return Complete(Status::Succeeded, std::move(account), {}); }
bool TapTapLoginTask::Cancel() { return Complete(Status::Cancelled, {}, {}); }
bool TapTapLoginTask::Fail(std::string error) { return Complete(Status::Failed, {}, std::move(error)); }

bool TapTapLoginTask::Complete(Status status, TapTapAccount account, std::string error) {
    std::vector<Continuation> waiting;
    {
        std::lock_guard<std::mutex> hold(m_Mutex);
        // After Succeed, a later Cancel stops here and the stored account stays as it was.
        if (m_Status != Status::Pending) return false;
        m_Status = status;
        m_Account = std::move(account);
        m_Error = std::move(error);
        // Emptying the member lets the posting happen without the lock and drops the task's hold
        // on the callbacks.
        waiting.swap(m_Continuations);
    }
    PostContinuations(std::move(waiting));
    return true;
}

void TapTapLoginTask::PostContinuations(std::vector<Continuation> continuations) {
    if (continuations.empty()) return;
    // One completion each, so a continuation that throws leaves the others to run.
    auto self = shared_from_this();
    // The captured self keeps the task alive until the posted call has run, which requires the
    // task to be owned by a shared_ptr.
    for (auto& c : continuations) MainThread::Post([self, c = std::move(c)] { c(*self); });
}

}  // namespace Engine
