#pragma once
// Reads the start-up UI objects as they are on screen (the start screen's texts and
// bar, the agreement screen, the dialog box) and answers a question by pressing the
// button a person would press.
#include "player/qxplayer/StartScreenSnapshot.h"

namespace QXPlayer {

class StartScreenReader {
public:
    StartScreenSnapshot Read() const;
    // Presses the confirm (ok) or the cancel button of the question on screen; false
    // when that question is no longer there.
    bool Answer(const ScreenPrompt& prompt, bool ok) const;
};

}  // namespace QXPlayer
