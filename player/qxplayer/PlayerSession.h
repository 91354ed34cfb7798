#pragma once
// One headless run of an installed package in real time: boots it, shows the start
// screen through a TerminalView, answers its questions and decides how the run ended.
#include "player/qxplayer/PromptInput.h"

#include <optional>
#include <ostream>
#include <string>

namespace QXPlayer {

struct SessionOptions {
    std::string packagePath;
    std::string dataPath;
    std::string deviceProfile;
    std::optional<bool> answer;  // --answer ok|cancel
    bool keyboard = false;       // a person answers at the terminal
    bool liveTerminal = false;   // redraw the screen in place
    bool showLog = false;
    std::string debugAccount = "qxplayer";  // debug packages: the account to launch with
    double timeoutSeconds = 600;
    std::string screenshotFolder;  // --screenshot: pictures of the start-up go here
    int screenWidth = 0, screenHeight = 0;  // --size: the screen instead of the device profile's
};

class PlayerSession {
public:
    PlayerSession(SessionOptions options, std::ostream& out);

    // 0 once the game manager was created and the game asked to quit; otherwise the
    // application's exit code, or 2 (ended before the game), 3 (time-out), 4 (no answer).
    int Run();
    const std::string& Outcome() const { return m_Outcome; }

private:
    SessionOptions m_Options;
    std::ostream& m_Out;
    std::string m_Outcome;
};

}  // namespace QXPlayer
