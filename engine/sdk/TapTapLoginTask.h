#pragma once
// A pending TapTap login: it completes once, with the account, as cancelled by the
// player, or as failed. The SDK side may complete it from any thread; continuations
// always run on the main thread.
#include "engine/sdk/TapTapAccount.h"

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace Engine {

class TapTapLoginTask : public std::enable_shared_from_this<TapTapLoginTask> {
public:
    enum class Status { Pending = 0, Succeeded = 1, Cancelled = 2, Failed = 3 };
    using Continuation = std::function<void(const TapTapLoginTask&)>;

    explicit TapTapLoginTask(std::vector<std::string> scopes) : m_Scopes(std::move(scopes)) {}

    const std::vector<std::string>& Scopes() const { return m_Scopes; }
    Status GetStatus() const;
    bool IsCompleted() const { return GetStatus() != Status::Pending; }
    TapTapAccount Account() const;
    std::string Error() const;

    // Runs on the main thread after completion (in a later frame, even when the
    // task is already complete).
    void ContinueWith(Continuation continuation);

    // The SDK side. Only the first completion counts; the others return false.
    bool Succeed(TapTapAccount account);
    bool Cancel();
    bool Fail(std::string error);

private:
    bool Complete(Status status, TapTapAccount account, std::string error);
    void PostContinuations(std::vector<Continuation> continuations);

    const std::vector<std::string> m_Scopes;
    mutable std::mutex m_Mutex;
    Status m_Status = Status::Pending;
    TapTapAccount m_Account;
    std::string m_Error;
    std::vector<Continuation> m_Continuations;
};

}  // namespace Engine
