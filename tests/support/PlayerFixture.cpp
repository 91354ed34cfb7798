/*
 * Gives tests a throwaway folder and an engine player whose package and persistent data live in
 * such folders. SetUp starts the log capture before the player, and TearDown ends them in reverse,
 * so messages from the player's shutdown are still captured.
 */
#include "support/PlayerFixture.h"

#include <chrono>
#include <fstream>
#include <random>
#include <thread>

namespace QXTest {

namespace fs = std::filesystem;

TempDir::TempDir() {
    std::random_device rd;
    for (;;) {
        m_Path = fs::temp_directory_path() / ("qxtest-" + std::to_string(rd()) + std::to_string(rd()));
        std::error_code ec;
        // False for a name that already exists, so a folder is never shared; another random name
        // is tried.
        if (fs::create_directory(m_Path, ec)) break;
    }
}

TempDir::~TempDir() {
    std::error_code ec;
    fs::remove_all(m_Path, ec);
}

fs::path TempDir::Write(const std::string& relative, const std::string& content) const {
    fs::path p = m_Path / relative;
    fs::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary);
    out << content;
    return p;
}

void PlayerFixture::SetUp() {
    Engine::Debug::SetConsoleEnabled(false);
    log = std::make_unique<Engine::LogCapture>();
    Engine::PlayerOptions opts;
    opts.packagePath = package.Str();
    opts.persistentDataPath = (data.Path() / "persistent").string();
    player = std::make_unique<Engine::Player>(opts);
}

void PlayerFixture::TearDown() {
    player.reset();
    log.reset();
}

void PlayerFixture::RestartPlayer() {
    // Copied, because the old player is destroyed before the new one is built from these options.
    auto opts = player->Options();
    player.reset();
    player = std::make_unique<Engine::Player>(opts);
}

bool PlayerFixture::StepInRealTime(const std::function<bool()>& done, double seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        // Game time advances 1/60 second per step while the real pause is only 300 microseconds,
        // so the two clocks differ.
        player->Step(1.0 / 60.0);
        std::this_thread::sleep_for(std::chrono::microseconds(300));
    }
    return true;
}

}  // namespace QXTest
