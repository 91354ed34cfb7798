#pragma once
// Where the answers to the questions on screen come from: a person at the keyboard,
// or a fixed answer given on the command line when there is no terminal.
#include <optional>
#include <string>

namespace QXPlayer {

class PromptInput {
public:
    // fixedAnswer: true for ok, false for cancel; keyboard: read lines from standard input.
    PromptInput(std::optional<bool> fixedAnswer, bool keyboard);

    bool CanAnswer() const { return m_Fixed.has_value() || m_Keyboard; }
    // The answer, once there is one; never blocks. A line that is not an answer is ignored.
    std::optional<bool> Poll();
    // "ok", "y", "yes", "1" (true); "cancel", "n", "no", "c", "0" (false); otherwise nothing.
    static std::optional<bool> ParseAnswer(const std::string& line);

private:
    std::optional<bool> m_Fixed;
    bool m_Keyboard;
    std::string m_Partial;
};

}  // namespace QXPlayer
