#pragma once
// Runs a script callback so that its failure is logged as an exception and the frame
// goes on, as the engine does for every callback of game code.
#include "engine/core/Debug.h"

#include <exception>
#include <utility>

namespace Engine {

template <class F>
void GuardedCall(F&& f) {
    try {
        std::forward<F>(f)();
    } catch (const std::exception& e) {
        Debug::LogException(e.what());
    } catch (...) {
        Debug::LogException("unknown failure in a script callback");
    }
}

}  // namespace Engine
