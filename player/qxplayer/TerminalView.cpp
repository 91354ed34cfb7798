/*
 * Prints snapshots of the start screen as text, in one of two ways. On a live terminal Render
 * erases the previous block and draws a new one, with m_BlockLines remembering how far to go back
 * up. Otherwise RenderPlain compares the snapshot with m_Shown and writes only what differs.
 * PrintAbove has to erase and redraw the block as well, so other output to the same stream should
 * go through it.
 */
#include "player/qxplayer/TerminalView.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace QXPlayer {

namespace {
// Default stream formatting drops trailing zeros, so 7.0f prints as "7" and 0.5f as "0.5".
std::string Number(float v) {
    std::ostringstream s;
    s << v;
    return s.str();
}

std::string PromptText(const ScreenPrompt& prompt) {
    if (prompt.kind == ScreenPrompt::Kind::None) return "";
    std::string out = prompt.kind == ScreenPrompt::Kind::Agreement ? "  +-- user agreement" : "  +-- " + prompt.title;
    out += "\n";
    // Each line of the message gets its own border; an empty message gives no body lines.
    std::istringstream lines(prompt.message);
    for (std::string line; std::getline(lines, line);) out += "  | " + line + "\n";
    out += "  +--";
    if (prompt.showOk) out += " [y] " + prompt.okText;
    if (prompt.showCancel) out += "   [n] " + prompt.cancelText;
    out += "\n";
    return out;
}
}  // namespace

TerminalView::TerminalView(std::ostream& out, bool liveTerminal) : m_Out(out), m_Live(liveTerminal) {}

std::string TerminalView::ProgressBarText(float value, float max, int width) {
    const float fraction = max > 0 ? std::clamp(value / max, 0.0f, 1.0f) : 0.0f;
    // For 7 of 20 in 30 cells, 0.35 * 30 is 10.5, so 10 cells are filled and 20 are dashes. The
    // clamp keeps both counts from going negative.
    const int filled = static_cast<int>(std::floor(fraction * static_cast<float>(width) + 1e-4f));
    return std::string("[") + std::string(static_cast<size_t>(filled), '#') + std::string(static_cast<size_t>(width - filled), '-') + "] " +
           Number(value) + "/" + Number(max);
}

// Each line must end in a newline, because the callers count newlines to know how many lines to
// erase.
std::string TerminalView::Block(const StartScreenSnapshot& s) const {
    std::string out;
    if (s.startScreen) {
        out += "  " + s.versionLine + "\n";
        out += "  " + (s.statusLine.empty() ? std::string() : s.statusLine) + "\n";
        if (s.progressVisible) out += "  " + ProgressBarText(s.progress, s.progressMax) + "\n";
    }
    out += PromptText(s.prompt);
    return out;
}

void TerminalView::EraseBlock() {
    // The first sequence moves the cursor up that many lines to the first column, the second
    // clears from there to the end of the screen. It is skipped for zero because terminals take a
    // count of 0 as 1.
    if (m_BlockLines > 0) m_Out << "\x1b[" << m_BlockLines << "F\x1b[J";
    m_BlockLines = 0;
}

void TerminalView::Render(const StartScreenSnapshot& snapshot) {
    if (m_HasShown && snapshot == m_Shown) return;
    if (!m_Live) {
        RenderPlain(snapshot);
    } else {
        EraseBlock();
        const std::string block = Block(snapshot);
        m_Out << block;
        m_BlockLines = static_cast<int>(std::count(block.begin(), block.end(), '\n'));
    }
    m_Out.flush();
    m_Shown = snapshot;
    m_HasShown = true;
}

void TerminalView::RenderPlain(const StartScreenSnapshot& s) {
    // Render updates m_Shown only after this method returns, so it still holds the previous
    // snapshot here.
    const StartScreenSnapshot& was = m_Shown;
    const bool first = !m_HasShown;
    if (s.startScreen && (first || !was.startScreen)) m_Out << "start screen\n";
    if (s.startScreen && (first || s.versionLine != was.versionLine)) m_Out << "  version: " << s.versionLine << "\n";
    if (s.startScreen && (first || s.statusLine != was.statusLine) && !s.statusLine.empty())
        m_Out << "  status:  " << s.statusLine << "\n";
    if (s.progressVisible) {
        const float fraction = s.progressMax > 0 ? std::clamp(s.progress / s.progressMax, 0.0f, 1.0f) : 0.0f;
        const int step = static_cast<int>(std::floor(fraction * 10.0f + 1e-4f));
        // From 7 to 8 of 20 the step goes from 3 to 4 and a line is written; from 8 to 9 it stays
        // 4 and nothing is. A new maximum prints even within the same step.
        if (!was.progressVisible || step != m_LastBarStep || s.progressMax != was.progressMax) {
            m_Out << "  " << ProgressBarText(s.progress, s.progressMax) << "\n";
            m_LastBarStep = step;
        }
    } else {
        m_LastBarStep = -1;
    }
    if (s.prompt != was.prompt || first) m_Out << PromptText(s.prompt);
}

void TerminalView::PrintAbove(const std::string& line) {
    if (!m_Live) {
        // Flushed line by line: a player that is killed or crashes leaves a log that
        // goes up to its last line.
        m_Out << line << "\n";
        m_Out.flush();
        return;
    }
    EraseBlock();
    m_Out << line << "\n";
    // Before the first Render there is no block to put back.
    if (m_HasShown) {
        const std::string block = Block(m_Shown);
        m_Out << block;
        m_BlockLines = static_cast<int>(std::count(block.begin(), block.end(), '\n'));
    }
    m_Out.flush();
}

}  // namespace QXPlayer
