/*
 * Connects one Lua interpreter to the game in both directions: modules are loaded through the
 * resource manager, and the package bridge's script calls run in m_Lua, with an empty result when
 * a call yields none.
 */
#include "GameScripts.h"

#include "engine/core/Debug.h"
#include "framework/launcher/PackageBridge.h"
#include "framework/resource/ResourceManager.h"

namespace SampleGame {

GameScripts::GameScripts() {
    m_Lua.SetLoader([](const std::string& moduleName) -> std::optional<std::string> {
        auto asset = QXGame::Resource::ResourceManager::Instance().LoadLuaFile(moduleName);
        if (!asset) return std::nullopt;
        return asset->GetText();
    });
    QXGame::PackageBridge::callLua = [this](const std::string& functionName, const QXGame::ScriptArgs& args) {
        return m_Lua.Call(functionName, args).value_or(QXGame::ScriptArgs{});
    };
}

// The static slot captures this, so it is emptied before m_Lua is destroyed.
GameScripts::~GameScripts() { QXGame::PackageBridge::callLua = nullptr; }

bool GameScripts::RunMain(const std::string& moduleName) { return m_Lua.Require(moduleName); }

}  // namespace SampleGame
