// qxplayer: boots an installed package headless in real time and shows its start
// screen in the terminal.
#include "player/qxplayer/PlayerSession.h"

#include <CLI/CLI.hpp>
#include <unistd.h>

#include <iostream>
#include <cstdio>

// Turns the command line into SessionOptions and runs one session, whose result becomes the exit
// code. Checks attached to the options reject bad values during parsing, so the code after it can
// rely on them.
int main(int argc, char** argv) {
    CLI::App app{"Boots an installed package headless and shows its start screen in the terminal"};
    QXPlayer::SessionOptions options;
    std::string answer;
    app.add_option("--package", options.packagePath, "the installed package folder")->required()->check(CLI::ExistingDirectory);
    app.add_option("--data", options.dataPath, "the persistent data folder (created when missing)")->required();
    app.add_option("--device", options.deviceProfile, "a JSON device profile")->check(CLI::ExistingFile);
    app.add_option("--answer", answer, "answer every question with ok or cancel (no keyboard)")->check(CLI::IsMember({"ok", "cancel"}));
    app.add_flag("--log", options.showLog, "show the engine log");
    app.add_option("--account", options.debugAccount, "debug packages: the account the debug launch screen starts with when it holds none");
    app.add_option("--timeout", options.timeoutSeconds, "give up after this many seconds")->check(CLI::PositiveNumber);
    std::string size;
    app.add_option("--screenshot", options.screenshotFolder,
                   "write a PNG of the screen each time the start screen changes (001.png, ...) and last.png at the end into this folder");
    app.add_option("--size", size, "the screen size as WxH (default: the device profile's screen)")
        ->check([](const std::string& v) {
            int w = 0, h = 0;
            char x = 0, rest = 0;
            // Exactly three conversions must succeed. In "540x1200p" the trailing letter fills
            // `rest` and makes four, and "540" alone stops at one; both are refused.
            bool ok = std::sscanf(v.c_str(), "%d%c%d%c", &w, &x, &h, &rest) == 3 && x == 'x' && w > 0 && h > 0 && w <= 8192 && h <= 8192;
            return ok ? std::string() : std::string("must be WxH with sides from 1 to 8192, e.g. 540x1200");
        });
    app.footer(
        "Exit codes: 0 the game started and asked to quit; 2 the boot failed or the application quit before the game started; "
        "3 timed out; 4 a question could not be answered; any other: the application's own exit code (the game reports a "
        "failure such as a main script that did not run that way).");
    // Returns from main here for a parse error or a help request, so no session starts in those
    // cases.
    CLI11_PARSE(app, argc, argv);
    // Without --size both sides stay 0, which leaves the device profile's screen in use. The check
    // above has already ensured an 'x' with a number on each side.
    if (!size.empty()) {
        options.screenWidth = std::stoi(size.substr(0, size.find('x')));
        options.screenHeight = std::stoi(size.substr(size.find('x') + 1));
    }

    // Only "ok" or "cancel" can get here, so anything but "ok" means cancel. With no --answer the
    // option stays unset.
    if (!answer.empty()) options.answer = answer == "ok";
    // Keyboard answers need a terminal on standard input and no fixed answer. Output is tested
    // separately, so a person can still type while the output goes to a file.
    options.keyboard = !options.answer && ::isatty(STDIN_FILENO);
    options.liveTerminal = ::isatty(STDOUT_FILENO);
    QXPlayer::PlayerSession session(options, std::cout);
    return session.Run();
}
