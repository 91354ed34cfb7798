#pragma once
// The sample game's Lua side: an interpreter whose `require` reads the scripts through
// the resource manager, and the script call slot of the package bridge pointed at it.
#include "engine/lua/LuaState.h"

#include <memory>
#include <string>

namespace SampleGame {

class GameScripts {
public:
    GameScripts();
    ~GameScripts();
    GameScripts(const GameScripts&) = delete;
    GameScripts& operator=(const GameScripts&) = delete;

    // Runs the main script; false when it is missing or fails.
    bool RunMain(const std::string& moduleName);
    Engine::LuaState& Lua() { return m_Lua; }

private:
    Engine::LuaState m_Lua;
};

}  // namespace SampleGame
