/*
 * Records each user assignment in a process-wide log behind one mutex. The current id and
 * properties are not stored separately but read from the newest record, so clearing the log also
 * clears the user.
 */
#include "engine/sdk/TapTapEvent.h"

#include "engine/sdk/RecentCalls.h"

namespace Engine {

namespace {
struct EventState {
    std::mutex mutex;
    RecentCalls<TapTapEvent::UserCall> calls;
};
EventState& State() {
    static EventState s;
    return s;
}
}  // namespace

void TapTapEvent::SetUserID(const std::string& userId, const std::string& properties) {
    std::lock_guard<std::mutex> hold(State().mutex);
    State().calls.Add({userId, properties});
}

std::string TapTapEvent::UserID() {
    std::lock_guard<std::mutex> hold(State().mutex);
    // Back() on an empty deque is undefined, so emptiness is tested first.
    return State().calls.Empty() ? std::string() : State().calls.Back().userId;
}

// Locks separately from UserID(), so a SetUserID between the two calls gives values of different
// users; UserCalls() copies both together.
std::string TapTapEvent::UserProperties() {
    std::lock_guard<std::mutex> hold(State().mutex);
    return State().calls.Empty() ? std::string() : State().calls.Back().properties;
}

std::vector<TapTapEvent::UserCall> TapTapEvent::UserCalls() {
    std::lock_guard<std::mutex> hold(State().mutex);
    return State().calls.Snapshot();
}

void TapTapEvent::InternalReset() {
    std::lock_guard<std::mutex> hold(State().mutex);
    State().calls.Clear();
}

}  // namespace Engine
