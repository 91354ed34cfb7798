#pragma once
// Draws the start screen in a terminal: the version line, the status line, the
// progress bar and the question on screen. On a terminal the block is redrawn in
// place; into a pipe or file, each change is written once as a new line (the bar
// in steps of a tenth), so a log of the run reads as what a person saw.
#include "player/qxplayer/StartScreenSnapshot.h"

#include <ostream>
#include <string>

namespace QXPlayer {

class TerminalView {
public:
    TerminalView(std::ostream& out, bool liveTerminal);

    void Render(const StartScreenSnapshot& snapshot);
    // A line above the screen block (log lines, the player's own messages).
    void PrintAbove(const std::string& line);

    // "[#######-------------]  7/20" with `width` cells; an empty bar when max is 0.
    static std::string ProgressBarText(float value, float max, int width = 30);

private:
    std::string Block(const StartScreenSnapshot& snapshot) const;
    void EraseBlock();
    void RenderPlain(const StartScreenSnapshot& snapshot);

    std::ostream& m_Out;
    bool m_Live;
    StartScreenSnapshot m_Shown;
    bool m_HasShown = false;
    int m_BlockLines = 0;
    int m_LastBarStep = -1;
};

}  // namespace QXPlayer
