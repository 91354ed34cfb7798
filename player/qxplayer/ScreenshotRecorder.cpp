/*
 * Writes numbered PNG pictures of the screen, one for each visible change. Open prepares the
 * folder and the renderer and hands back a recorder. Observe then reduces each snapshot to a
 * Moment, compares it with the last one kept, and on a difference writes a picture and returns a
 * line made by Describe. Finish writes one more picture whatever the last moment was.
 */
#include "player/qxplayer/ScreenshotRecorder.h"

#include "engine/render/PngCodec.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <vector>

namespace QXPlayer {

namespace fs = std::filesystem;

std::unique_ptr<ScreenshotRecorder> ScreenshotRecorder::Open(const std::string& folder, std::string* why) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    // The folder itself is tested, not the result of the creation, which also reports false for a
    // folder that already exists.
    if (!fs::is_directory(folder, ec)) {
        if (why) *why = "the folder " + folder + " can not be made";
        return nullptr;
    }
    std::string reason;
    auto renderer = Engine::ScreenRenderer::Create(&reason);
    if (!renderer) {
        if (why) *why = reason;
        return nullptr;
    }
    // Pictures of an earlier run would mix with this run's numbers.
    auto ours = [](const std::string& name) {
        if (name == "last.png") return true;
        // Seven characters is the shortest numbered name, as in "001.png"; "1000.png" matches too,
        // while "map.png" is left alone.
        if (name.size() < 7 || name.compare(name.size() - 4, 4, ".png") != 0) return false;
        return std::all_of(name.begin(), name.end() - 4, [](char c) { return c >= '0' && c <= '9'; });
    };
    for (auto& e : fs::directory_iterator(folder, ec))
        if (e.is_regular_file() && ours(e.path().filename().string())) fs::remove(e.path(), ec);
    std::unique_ptr<ScreenshotRecorder> r(new ScreenshotRecorder());
    r->m_Folder = folder;
    r->m_Renderer = std::move(renderer);
    return r;
}

ScreenshotRecorder::Moment ScreenshotRecorder::MomentOf(const StartScreenSnapshot& s) {
    Moment m;
    m.startScreen = s.startScreen;
    m.statusLine = s.statusLine;
    m.prompt = s.prompt;
    if (s.progressVisible) {
        // A maximum of zero gives an empty bar instead of a division by zero. For 7 of 20 the
        // share is 0.35, which makes 3 tenths; the small addend keeps rounding from dropping an
        // exact tenth to the one below.
        float share = s.progressMax > 0 ? std::clamp(s.progress / s.progressMax, 0.0f, 1.0f) : 0.0f;
        m.progressTenths = static_cast<int>(std::floor(share * 10 + 1e-4f));
    }
    return m;
}

std::string ScreenshotRecorder::Describe(const Moment& before, const Moment& now) {
    std::vector<std::string> parts;
    if (!(now.prompt == before.prompt)) {
        switch (now.prompt.kind) {
            case ScreenPrompt::Kind::None: parts.push_back("question answered"); break;
            case ScreenPrompt::Kind::Agreement: parts.push_back("the user agreement"); break;
            case ScreenPrompt::Kind::DebugLaunch: parts.push_back("the debug launch screen"); break;
            default: parts.push_back("dialog: " + now.prompt.message); break;
        }
    }
    if (now.statusLine != before.statusLine) parts.push_back(now.statusLine.empty() ? "status line cleared" : "status: " + now.statusLine);
    if (now.progressTenths != before.progressTenths)
        parts.push_back(now.progressTenths < 0 ? "progress bar hidden" : "progress " + std::to_string(now.progressTenths * 10) + " %");
    // With no difference in question, status or bar, only the startScreen flag can have changed.
    if (parts.empty()) parts.push_back(now.startScreen ? "the start screen" : "the start screen is gone");
    std::string out;
    for (const auto& p : parts) out += (out.empty() ? "" : "; ") + p;
    return out;
}

std::optional<std::string> ScreenshotRecorder::Observe(const StartScreenSnapshot& snapshot) {
    Moment now = MomentOf(snapshot);
    if (m_Last && *m_Last == now) return std::nullopt;
    // Nothing of the start-up on screen yet: no picture of an empty screen.
    if (!m_Last && !now.startScreen && now.prompt.kind == ScreenPrompt::Kind::None) return std::nullopt;
    std::string what = Describe(m_Last.value_or(Moment{}), now);
    // Kept before the write, so a picture that fails is reported once and not tried again on each
    // frame of the same moment.
    m_Last = now;
    char name[32];
    std::snprintf(name, sizeof name, "%03d.png", m_Count + 1);
    std::string why;
    if (!Write(name, &why)) return std::string(name) + ": not written: " + why;
    // Counted only after a successful write, so a number whose write failed is used again for the
    // next picture.
    ++m_Count;
    return std::string(name) + ": " + what;
}

bool ScreenshotRecorder::Finish(std::string* why) { return Write("last.png", why); }

bool ScreenshotRecorder::Write(const std::string& name, std::string* why) {
    m_Renderer->Render();
    return Engine::PngCodec::WriteFile(m_Renderer->Capture(), (fs::path(m_Folder) / name).string(), why);
}

}  // namespace QXPlayer
