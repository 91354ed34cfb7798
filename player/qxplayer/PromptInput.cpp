/*
 * Turns typed lines or a preset answer into a yes or no without making the caller wait. Poll gives
 * the preset answer precedence, otherwise it gathers standard input in m_Partial until a full line
 * is there and hands that to ParseAnswer. End of input switches the keyboard off for good, which
 * CanAnswer then reflects.
 */
#include "player/qxplayer/PromptInput.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>

namespace QXPlayer {

PromptInput::PromptInput(std::optional<bool> fixedAnswer, bool keyboard) : m_Fixed(fixedAnswer), m_Keyboard(keyboard) {}

std::optional<bool> PromptInput::ParseAnswer(const std::string& line) {
    std::string word;
    // Whitespace is dropped anywhere in the line and case is folded, so " Y e s" counts as "yes".
    for (unsigned char c : line)
        if (!std::isspace(c)) word.push_back(static_cast<char>(std::tolower(c)));
    if (word == "ok" || word == "y" || word == "yes" || word == "1" || word == "o") return true;
    if (word == "cancel" || word == "n" || word == "no" || word == "c" || word == "0") return false;
    return std::nullopt;
}

std::optional<bool> PromptInput::Poll() {
    if (m_Fixed) return m_Fixed;
    if (!m_Keyboard) return std::nullopt;
    for (;;) {
        pollfd fd{STDIN_FILENO, POLLIN, 0};
        // The zero timeout makes this return at once. POLLHUP is let through as well, so that a
        // closed input reaches the read below and is noticed as its end.
        if (::poll(&fd, 1, 0) <= 0 || !(fd.revents & (POLLIN | POLLHUP))) return std::nullopt;
        char buffer[256];
        ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (n <= 0) {
            m_Keyboard = false;  // end of input: nobody will answer
            return std::nullopt;
        }
        m_Partial.append(buffer, static_cast<size_t>(n));
        size_t newline;
        while ((newline = m_Partial.find('\n')) != std::string::npos) {
            std::string line = m_Partial.substr(0, newline);
            m_Partial.erase(0, newline + 1);
            if (auto answer = ParseAnswer(line)) return answer;
        }
    }
}

}  // namespace QXPlayer
