// qxplayer: boots an installed package headless in real time and shows its start
// screen in the terminal.
#include "player/qxplayer/PlayerSession.h"

#include <CLI/CLI.hpp>
#include <unistd.h>

#include <iostream>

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
    app.footer(
        "Exit codes: 0 the game started and asked to quit; 2 the boot failed or the application quit before the game started; "
        "3 timed out; 4 a question could not be answered; any other: the application's own exit code (the game reports a "
        "failure such as a main script that did not run that way).");
    CLI11_PARSE(app, argc, argv);

    if (!answer.empty()) options.answer = answer == "ok";
    options.keyboard = !options.answer && ::isatty(STDIN_FILENO);
    options.liveTerminal = ::isatty(STDOUT_FILENO);
    QXPlayer::PlayerSession session(options, std::cout);
    return session.Run();
}
