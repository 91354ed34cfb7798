#pragma once
// What a person sees of the start-up at one moment: the start screen's lines and bar,
// and the question on screen, if any. Read from the UI objects by StartScreenReader.
#include <string>

namespace QXPlayer {

struct ScreenPrompt {
    enum class Kind { None, Agreement, Dialog, DebugLaunch };
    Kind kind = Kind::None;
    std::string title;
    std::string message;
    std::string okText;
    std::string cancelText;
    bool showOk = false;
    bool showCancel = false;
    bool operator==(const ScreenPrompt&) const = default;
};

struct StartScreenSnapshot {
    bool startScreen = false;
    std::string versionLine;
    std::string statusLine;
    bool progressVisible = false;
    float progress = 0;
    float progressMax = 0;
    bool repairButton = false;
    ScreenPrompt prompt;
    bool operator==(const StartScreenSnapshot&) const = default;
};

}  // namespace QXPlayer
