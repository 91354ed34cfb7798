/*
 * Holds the process-wide initialisation state behind one mutex. Init records the call, checks the
 * credentials, and only then replaces the options and sets the flag that TapTapLogin tests for
 * each login.
 */
#include "engine/sdk/TapTapSdk.h"

#include "engine/core/Debug.h"
#include "engine/sdk/RecentCalls.h"

namespace Engine {

namespace {
struct SdkState {
    std::mutex mutex;
    bool initialized = false;
    TapTapOptions options;
    RecentCalls<TapTapOptions> calls;
};
SdkState& State() {
    static SdkState s;
    return s;
}
}  // namespace

void TapTapSdk::Init(const TapTapOptions& options) {
    SdkState& s = State();
    std::lock_guard<std::mutex> hold(s.mutex);
    // This comes before the checks because a refused call would otherwise be missing from
    // InitCalls().
    s.calls.Add(options);
    if (options.clientId.empty()) {
        Debug::LogError("[TapTapSdk] init failed: clientId is empty");
        // A refusal changes neither the flag nor the options, so an earlier successful Init stays
        // in force.
        return;
    }
    if (options.clientToken.empty()) {
        Debug::LogError("[TapTapSdk] init failed: clientToken is empty");
        return;
    }
    s.options = options;
    s.initialized = true;
    // Only the success line depends on enableLog; the errors above are logged regardless.
    if (options.enableLog) Debug::Log("[TapTapSdk] initialized, region " + options.region);
}

bool TapTapSdk::IsInitialized() {
    std::lock_guard<std::mutex> hold(State().mutex);
    return State().initialized;
}

TapTapOptions TapTapSdk::Options() {
    std::lock_guard<std::mutex> hold(State().mutex);
    return State().options;
}

std::vector<TapTapOptions> TapTapSdk::InitCalls() {
    std::lock_guard<std::mutex> hold(State().mutex);
    return State().calls.Snapshot();
}

void TapTapSdk::InternalReset() {
    std::lock_guard<std::mutex> hold(State().mutex);
    State().initialized = false;
    State().options = {};
    State().calls.Clear();
}

}  // namespace Engine
