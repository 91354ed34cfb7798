#include "engine/sdk/TapTapEvent.h"

namespace Engine {

namespace {
struct EventState {
    std::mutex mutex;
    std::vector<TapTapEvent::UserCall> calls;
};
EventState& State() {
    static EventState s;
    return s;
}
}  // namespace

void TapTapEvent::SetUserID(const std::string& userId, const std::string& properties) {
    std::lock_guard<std::mutex> hold(State().mutex);
    State().calls.push_back({userId, properties});
}

std::string TapTapEvent::UserID() {
    std::lock_guard<std::mutex> hold(State().mutex);
    return State().calls.empty() ? std::string() : State().calls.back().userId;
}

std::string TapTapEvent::UserProperties() {
    std::lock_guard<std::mutex> hold(State().mutex);
    return State().calls.empty() ? std::string() : State().calls.back().properties;
}

std::vector<TapTapEvent::UserCall> TapTapEvent::UserCalls() {
    std::lock_guard<std::mutex> hold(State().mutex);
    return State().calls;
}

void TapTapEvent::InternalReset() {
    std::lock_guard<std::mutex> hold(State().mutex);
    State().calls.clear();
}

}  // namespace Engine
