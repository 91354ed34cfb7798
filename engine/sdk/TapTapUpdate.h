#pragma once
// The TapTap update module stand-in: the update prompt. The prompt stays up until
// the player side presses cancel, which calls the cancel callback of that prompt.
#include "engine/core/Event.h"

#include <mutex>
#include <vector>

namespace Engine {

class TapTapUpdate {
public:
    static void UpdateGame(Action<> onCancel);

    // The cancel callback of the recent prompts shown, oldest first.
    static std::vector<Action<>> Prompts();
    static bool IsPromptShown();
    // The player side: cancels the prompt on screen; false when none is shown.
    static bool PressCancel();

    static void InternalReset();
};

}  // namespace Engine
