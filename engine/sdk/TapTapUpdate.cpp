/*
 * Keeps the cancel callbacks of update prompts, and a flag for the prompt on screen, under one
 * mutex. A second UpdateGame before a cancel still leaves one prompt up, and PressCancel then runs
 * only the newest callback.
 */
#include "engine/sdk/TapTapUpdate.h"

#include "engine/sdk/RecentCalls.h"

namespace Engine {

namespace {
struct UpdateState {
    std::mutex mutex;
    RecentCalls<Action<>> prompts;
    bool shown = false;
};
UpdateState& State() {
    static UpdateState s;
    return s;
}
}  // namespace

void TapTapUpdate::UpdateGame(Action<> onCancel) {
    std::lock_guard<std::mutex> hold(State().mutex);
    State().prompts.Add(std::move(onCancel));
    State().shown = true;
}

std::vector<Action<>> TapTapUpdate::Prompts() {
    std::lock_guard<std::mutex> hold(State().mutex);
    return State().prompts.Snapshot();
}

bool TapTapUpdate::IsPromptShown() {
    std::lock_guard<std::mutex> hold(State().mutex);
    return State().shown;
}

bool TapTapUpdate::PressCancel() {
    Action<> onCancel;
    {
        std::lock_guard<std::mutex> hold(State().mutex);
        // The flag is set only after a callback was added, and InternalReset clears both, so
        // Back() below has an entry.
        if (!State().shown) return false;
        State().shown = false;
        onCancel = State().prompts.Back();
    }
    // Called without the lock, since the callback may itself show a new prompt through UpdateGame.
    onCancel();
    return true;
}

void TapTapUpdate::InternalReset() {
    std::lock_guard<std::mutex> hold(State().mutex);
    State().prompts.Clear();
    State().shown = false;
}

}  // namespace Engine
