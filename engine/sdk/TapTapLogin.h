#pragma once
// The TapTap login module stand-in. A login with scopes returns a pending task; the
// player side (a test, or the headless player's responder) completes it.
#include "engine/sdk/RecentCalls.h"
#include "engine/sdk/TapTapLoginTask.h"

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace Engine {

class TapTapLogin {
public:
    static TapTapLogin& Instance();

    // Fails the task at once when the SDK has not been initialised.
    std::shared_ptr<TapTapLoginTask> LoginWithScopes(std::vector<std::string> scopes);

    // The recent logins started, oldest first, and the newest one still pending.
    std::vector<std::shared_ptr<TapTapLoginTask>> Logins() const;
    std::shared_ptr<TapTapLoginTask> PendingLogin() const;
    // Hands each new login to the responder (e.g. a player that signs in a profile account).
    void SetResponder(std::function<void(TapTapLoginTask&)> responder);

    void InternalReset();

private:
    mutable std::mutex m_Mutex;
    RecentCalls<std::shared_ptr<TapTapLoginTask>> m_Logins;
    std::function<void(TapTapLoginTask&)> m_Responder;
};

}  // namespace Engine
