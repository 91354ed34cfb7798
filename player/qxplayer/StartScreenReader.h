#pragma once
// Reads the start-up UI objects as they are on screen (the start screen's texts and
// bar, the agreement screen, the dialog box) and answers a question by pressing the
// button a person would press.
#include "player/qxplayer/StartScreenSnapshot.h"

#include <string>

namespace QXPlayer {

class StartScreenReader {
public:
    // `debugAccount` fills the debug launch screen's account when it holds none.
    explicit StartScreenReader(std::string debugAccount = "qxplayer") : m_DebugAccount(std::move(debugAccount)) {}

    StartScreenSnapshot Read() const;
    // Presses the confirm (ok) or the cancel button of the question on screen; false
    // when that question is no longer there.
    bool Answer(const ScreenPrompt& prompt, bool ok) const;
    // Rich text as a person reads it: colour, bold and italic tags gone, each link's text
    // followed by its address in brackets.
    static std::string ReadableText(const std::string& richText);

private:
    std::string m_DebugAccount;
};

}  // namespace QXPlayer
