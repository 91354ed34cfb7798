#pragma once
// A player with the manual clock in a fresh temporary package and data folder.
#include "engine/core/Debug.h"
#include "engine/runtime/Player.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace QXTest {

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& Path() const { return m_Path; }
    std::string Str() const { return m_Path.string(); }
    // Writes a file below the folder, creating its parents.
    std::filesystem::path Write(const std::string& relative, const std::string& content) const;

private:
    std::filesystem::path m_Path;
};

class PlayerFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Restarts the player on the same folders (a new process on the same device).
    void RestartPlayer();
    // Steps 1/60 s frames on the manual clock, while threads and servers work in real
    // time, until `done` holds; false when it did not within `seconds`.
    bool StepInRealTime(const std::function<bool()>& done, double seconds);

    TempDir package;
    TempDir data;
    std::unique_ptr<Engine::Player> player;
    std::unique_ptr<Engine::LogCapture> log;
};

}  // namespace QXTest
