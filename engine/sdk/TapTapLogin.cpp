/*
 * Starts logins and passes them to whoever completes them. LoginWithScopes records a new task,
 * then either fails it because TapTapSdk is not initialised, gives it to the responder, or leaves
 * it pending for PendingLogin to find. One mutex guards the task log and the responder.
 */
#include "engine/sdk/TapTapLogin.h"

#include "engine/sdk/TapTapSdk.h"

namespace Engine {

TapTapLogin& TapTapLogin::Instance() {
    static TapTapLogin instance;
    return instance;
}

std::shared_ptr<TapTapLoginTask> TapTapLogin::LoginWithScopes(std::vector<std::string> scopes) {
    auto task = std::make_shared<TapTapLoginTask>(std::move(scopes));
    std::function<void(TapTapLoginTask&)> responder;
    {
        // The lock ends before the responder runs, because a responder may call back into this
        // class and m_Mutex is not recursive.
        std::lock_guard<std::mutex> hold(m_Mutex);
        m_Logins.Add(task);
        responder = m_Responder;
    }
    if (!TapTapSdk::IsInitialized()) {
        task->Fail("TapTap SDK is not initialized");
    } else if (responder) {
        responder(*task);
    }
    return task;
}

std::vector<std::shared_ptr<TapTapLoginTask>> TapTapLogin::Logins() const {
    std::lock_guard<std::mutex> hold(m_Mutex);
    return m_Logins.Snapshot();
}

std::shared_ptr<TapTapLoginTask> TapTapLogin::PendingLogin() const {
    std::lock_guard<std::mutex> hold(m_Mutex);
    // IsCompleted() takes the task's mutex while m_Mutex is held; keep that order, and never take
    // m_Mutex from inside a task's lock.
    for (auto it = m_Logins.rbegin(); it != m_Logins.rend(); ++it)
        if (!(*it)->IsCompleted()) return *it;
    return nullptr;
}

void TapTapLogin::SetResponder(std::function<void(TapTapLoginTask&)> responder) {
    std::lock_guard<std::mutex> hold(m_Mutex);
    m_Responder = std::move(responder);
}

void TapTapLogin::InternalReset() {
    std::lock_guard<std::mutex> hold(m_Mutex);
    m_Logins.Clear();
    m_Responder = nullptr;
}

}  // namespace Engine
