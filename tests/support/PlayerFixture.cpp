#include "support/PlayerFixture.h"

#include <fstream>
#include <random>

namespace QXTest {

namespace fs = std::filesystem;

TempDir::TempDir() {
    std::random_device rd;
    for (;;) {
        m_Path = fs::temp_directory_path() / ("qxtest-" + std::to_string(rd()) + std::to_string(rd()));
        std::error_code ec;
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
    auto opts = player->Options();
    player.reset();
    player = std::make_unique<Engine::Player>(opts);
}

}  // namespace QXTest
