#pragma once
// Pictures of the start-up as a phone would show it: a PNG of the screen each time
// what a person sees of the start screen changes (the agreement, each status line,
// each dialog, the progress bar in steps of 10 %), numbered in order (001.png, ...),
// and last.png when the run ends.
#include "engine/render/ScreenRenderer.h"
#include "player/qxplayer/StartScreenSnapshot.h"

#include <memory>
#include <optional>
#include <string>

namespace QXPlayer {

class ScreenshotRecorder {
public:
    // A recorder writing into `folder` (created; earlier pictures of ours in it are
    // removed), or null with `why` set when no pictures can be made here.
    static std::unique_ptr<ScreenshotRecorder> Open(const std::string& folder, std::string* why);

    // After a frame: renders and writes a picture when the moment differs from the last
    // one pictured; returns what it wrote ("003.png: <what changed>").
    std::optional<std::string> Observe(const StartScreenSnapshot& snapshot);
    // Renders the screen as it is now into last.png; false with `why` on failure.
    bool Finish(std::string* why = nullptr);
    int Count() const { return m_Count; }
    const std::string& Folder() const { return m_Folder; }
    Engine::ScreenRenderer& GetRenderer() { return *m_Renderer; }

    // What decides that a picture is due, read off a snapshot.
    struct Moment {
        bool startScreen = false;
        std::string statusLine;
        ScreenPrompt prompt;
        int progressTenths = -1;  // -1: no bar on screen
        bool operator==(const Moment&) const = default;
    };
    static Moment MomentOf(const StartScreenSnapshot& snapshot);
    // Why `now` is worth a picture after `before` ("agreement", "status: …", "progress 40 %", ...).
    static std::string Describe(const Moment& before, const Moment& now);

private:
    ScreenshotRecorder() = default;
    bool Write(const std::string& name, std::string* why);

    std::string m_Folder;
    std::unique_ptr<Engine::ScreenRenderer> m_Renderer;
    std::optional<Moment> m_Last;
    int m_Count = 0;
};

}  // namespace QXPlayer
