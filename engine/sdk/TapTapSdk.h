#pragma once
// The TapTap SDK core stand-in: initialisation with options. It keeps what it was
// given so tests and the player can show it; the login, update, event and moment
// modules use it.
#include "engine/sdk/TapTapOptions.h"

#include <mutex>
#include <vector>

namespace Engine {

class TapTapSdk {
public:
    // Like the real SDK, reports missing credentials with its own log lines and
    // stays uninitialised then.
    static void Init(const TapTapOptions& options);
    static bool IsInitialized();
    static TapTapOptions Options();
    // The recent Init calls in order, also the refused ones.
    static std::vector<TapTapOptions> InitCalls();

    static void InternalReset();
};

}  // namespace Engine
