#include "engine/sdk/TapTapUpdate.h"

namespace Engine {

namespace {
struct UpdateState {
    std::mutex mutex;
    std::vector<Action<>> prompts;
    bool shown = false;
};
UpdateState& State() {
    static UpdateState s;
    return s;
}
}  // namespace

void TapTapUpdate::UpdateGame(Action<> onCancel) {
    std::lock_guard<std::mutex> hold(State().mutex);
    State().prompts.push_back(std::move(onCancel));
    State().shown = true;
}

std::vector<Action<>> TapTapUpdate::Prompts() {
    std::lock_guard<std::mutex> hold(State().mutex);
    return State().prompts;
}

bool TapTapUpdate::IsPromptShown() {
    std::lock_guard<std::mutex> hold(State().mutex);
    return State().shown;
}

bool TapTapUpdate::PressCancel() {
    Action<> onCancel;
    {
        std::lock_guard<std::mutex> hold(State().mutex);
        if (!State().shown) return false;
        State().shown = false;
        onCancel = State().prompts.back();
    }
    onCancel();
    return true;
}

void TapTapUpdate::InternalReset() {
    std::lock_guard<std::mutex> hold(State().mutex);
    State().prompts.clear();
    State().shown = false;
}

}  // namespace Engine
