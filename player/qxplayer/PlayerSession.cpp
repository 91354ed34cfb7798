/*
 * Runs a packaged game in a terminal and turns how it ended into an exit code and an outcome
 * sentence. Each pass of the loop runs one engine frame, prints the log, reads the start screen
 * into a snapshot, and hands that to the view and the picture recorder. A question in the snapshot
 * is answered through PromptInput and the reader. Every way out of Run goes through finish, which
 * flushes the log and closes the pictures first.
 */
#include "player/qxplayer/PlayerSession.h"

#include "engine/core/Debug.h"
#include "engine/platform/Application.h"
#include "engine/runtime/Player.h"
#include "engine/scene/GameObject.h"
#include "engine/platform/Device.h"
#include "framework/patch/Patcher.h"
#include "player/qxplayer/LogBuffer.h"
#include "player/qxplayer/ScreenshotRecorder.h"
#include "player/qxplayer/StartScreenReader.h"
#include "player/qxplayer/TerminalView.h"

#include <algorithm>
#include <chrono>
#include <memory>

namespace QXPlayer {

PlayerSession::PlayerSession(SessionOptions options, std::ostream& out) : m_Options(std::move(options)), m_Out(out) {}

int PlayerSession::Run() {
    // Made before the player so that it also collects what the engine logs while starting, and
    // destroyed after it.
    LogBuffer log;
    Engine::Debug::SetConsoleEnabled(false);
    TerminalView view(m_Out, m_Options.liveTerminal);
    PromptInput input(m_Options.answer, m_Options.keyboard);
    StartScreenReader reader(m_Options.debugAccount);

    Engine::PlayerOptions playerOptions;
    playerOptions.packagePath = m_Options.packagePath;
    playerOptions.persistentDataPath = m_Options.dataPath;
    playerOptions.deviceProfile = m_Options.deviceProfile;
    playerOptions.manualClock = false;
    Engine::Player player(playerOptions);
    if (m_Options.screenWidth > 0 && m_Options.screenHeight > 0) {
        // Another screen for the same phone: the safe area keeps its share of the screen.
        auto& facts = Engine::Device::MutableFacts();
        // The divisor is at least 1, so a profile without a screen size cannot divide by zero.
        // From 1000 to 2000 wide, sx is 2 and a safe area starting at x 50 starts at 100.
        float sx = static_cast<float>(m_Options.screenWidth) / std::max(1, facts.screenWidth);
        float sy = static_cast<float>(m_Options.screenHeight) / std::max(1, facts.screenHeight);
        // Scaled before the new size is stored below, as the factors come from the old one.
        facts.safeArea = {facts.safeArea.x * sx, facts.safeArea.y * sy, facts.safeArea.width * sx, facts.safeArea.height * sy};
        facts.screenWidth = m_Options.screenWidth;
        facts.screenHeight = m_Options.screenHeight;
    }
    std::unique_ptr<ScreenshotRecorder> pictures;
    if (!m_Options.screenshotFolder.empty()) {
        std::string why;
        // A folder that cannot be used costs only the pictures: the pointer stays null and later
        // uses test it.
        pictures = ScreenshotRecorder::Open(m_Options.screenshotFolder, &why);
        if (!pictures) view.PrintAbove("qxplayer: no pictures: " + why + "; the run goes on without them");
    }

    auto flushLog = [&] {
        // Lines are taken even when they are not shown, or the buffer would grow for the whole
        // run.
        for (auto& line : log.Take())
            if (m_Options.showLog) view.PrintAbove(line);
    };
    // The last log lines come out before the outcome, which stays the final line printed. Returns
    // the code unchanged so callers can return the call directly.
    auto finish = [&](int code, std::string outcome) {
        flushLog();
        if (pictures) {
            std::string why;
            if (pictures->Finish(&why))
                view.PrintAbove("qxplayer: pictures: " + std::to_string(pictures->Count()) + " and last.png in " + pictures->Folder());
            else
                view.PrintAbove("qxplayer: last.png not written: " + why);
        }
        m_Outcome = std::move(outcome);
        view.PrintAbove((code == 0 ? "qxplayer: " : "qxplayer: failed: ") + m_Outcome);
        return code;
    };

    // Code 2 means the game never started, 3 a timeout, 4 a question left without a usable answer;
    // other nonzero codes come from the application.
    if (!player.LoadBootScene()) return finish(2, "the boot scene of the package could not be loaded: " + log.LastError());

    const auto start = std::chrono::steady_clock::now();
    bool gameManagerSeen = false;
    bool updateShown = false;
    ScreenPrompt lastPrompt;
    ScreenPrompt answered;
    bool promptAsked = false;
    while (!Engine::Application::IsQuitRequested()) {
        // Counted from after the boot scene loaded, on a clock that system time changes do not
        // affect. Tested between frames, so a frame that hangs is not cut short.
        if (std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() > m_Options.timeoutSeconds)
            return finish(3, "timed out after " + std::to_string(static_cast<int>(m_Options.timeoutSeconds)) + " s");
        player.RunFrame();
        flushLog();
        // Read after the frame, so the snapshot shows what that frame left on screen.
        StartScreenSnapshot snapshot = reader.Read();
        view.Render(snapshot);
        if (pictures)
            if (auto written = pictures->Observe(snapshot); written && m_Options.showLog) view.PrintAbove("qxplayer: picture " + *written);
        // Waits until the patcher has a nonzero count, then reports it once.
        if (!updateShown && snapshot.startScreen && QXGame::Patch::Patcher::Instance().UpdateCount() > 0) {
            updateShown = true;
            const auto& patcher = QXGame::Patch::Patcher::Instance();
            view.PrintAbove("qxplayer: the update downloads " + std::to_string(patcher.UpdateCount()) + " bundles (" +
                            std::to_string(patcher.UpdateSize()) + " bytes)");
        }
        if (!gameManagerSeen && Engine::GameObject::Find("GameManager")) {
            gameManagerSeen = true;
            view.PrintAbove("qxplayer: the game manager is created; the game runs");
        }
        const ScreenPrompt& prompt = snapshot.prompt;
        if (prompt.kind == ScreenPrompt::Kind::None) {
            // Forgetting the question here makes the same text count as new if it appears again
            // later.
            promptAsked = false;
            continue;
        }
        // Whether an answer is possible at all is checked once per question, when it first appears
        // or changes.
        if (!promptAsked || !(prompt == lastPrompt)) {
            lastPrompt = prompt;
            promptAsked = true;
            if (!input.CanAnswer()) return finish(4, "a question needs an answer and there is no terminal (use --answer ok|cancel): " + prompt.message);
        }
        // An empty result means no answer yet; the loop keeps running frames meanwhile, so the
        // game does not stall.
        if (auto ok = input.Poll()) {
            if (m_Options.answer) view.PrintAbove(std::string("qxplayer: answering ") + (*ok ? "ok" : "cancel"));
            // Only a cancel that the prompt has no button for ends the run. Any other answer the
            // reader could not deliver falls through, and a question still on screen is taken up
            // again next frame.
            if (!reader.Answer(prompt, *ok) && !*ok && !prompt.showCancel)
                return finish(4, "the question has no cancel button: " + prompt.message);
            promptAsked = false;
        } else if (!input.CanAnswer()) {
            // The input can end while a question is waiting; without this the run would idle until
            // the timeout.
            return finish(4, "the input ended before the question was answered: " + prompt.message);
        }
    }
    const int exitCode = Engine::Application::ExitCode();
    if (exitCode != 0) return finish(exitCode, "the application quit with code " + std::to_string(exitCode) + ": " + log.LastError());
    // A quit with code 0 still counts as failed if the game manager was never seen.
    if (!gameManagerSeen) {
        // lastPrompt outlives its question, so the latest one asked explains the quit; without
        // one, the last logged error does.
        std::string why = lastPrompt.kind != ScreenPrompt::Kind::None ? "after the question \"" + lastPrompt.message + "\"" : log.LastError();
        return finish(2, "the application quit before the game started " + why);
    }
    return finish(0, "the game started and asked to quit");
}

}  // namespace QXPlayer
