/*
 * Ties the life of the game's Lua scripts to one component. Awake creates the interpreter,
 * registers the native functions and runs the main script; Start then opens the optional screen
 * and begins the coroutine that calls Game.Start, waits and calls Game.Finish. The m_Scripts
 * pointer is the shared state: when it is null the scripts are not running, and the later steps
 * check it before they use Lua.
 */
#include "GameMain.h"

#include "engine/core/Debug.h"
#include "engine/core/FieldVisitor.h"
#include "engine/platform/Application.h"
#include "framework/launcher/DeviceLevel.h"
#include "framework/launcher/GameLauncher.h"
#include "framework/ui/UIRootController.h"
#include "framework/ui/tween/uTweenController.h"
#include "TweenDemoReport.h"

#include <string>

#ifndef QX_SAMPLE_CODE_VERSION
#error "QX_SAMPLE_CODE_VERSION names the patch version of this build"
#endif

namespace SampleGame {

QX_REGISTER_TYPE(GameMain, Engine::ScriptComponent)

namespace {
const std::string kCodeVersion = std::to_string(QX_SAMPLE_CODE_VERSION);
}

void GameMain::Fields(Engine::FieldVisitor& v) {
    ScriptComponent::Fields(v);
    v.Field("mainScript", mainScript);
    v.Field("greeting", greeting);
    v.Field("playSeconds", playSeconds);
    v.Field("openScreen", openScreen);
}

void GameMain::Awake() {
    Engine::Debug::Log("[game] code v" + kCodeVersion + " running; template says: " + greeting);
    m_Scripts = std::make_unique<GameScripts>();
    auto& lua = m_Scripts->Lua();
    // Strings are appended as they are and other values as JSON, so the arguments "hp" and 3 give
    // "[game] hp 3".
    lua.Register("GameLog", [](const Engine::LuaState::Values& args) {
        std::string line = "[game]";
        for (auto& a : args) line += " " + (a.is_string() ? a.get<std::string>() : a.dump());
        Engine::Debug::Log(line);
        return Engine::LuaState::Values{};
    });
    // Looked up once and captured, so if there is no launcher at this moment GameInfo keeps
    // answering "unknown". Both functions are registered before RunMain because the main script
    // may call them while it loads.
    const QXGame::GameLauncher* launcher = QXGame::GameLauncher::Instance();
    lua.Register("GameInfo", [launcher](const Engine::LuaState::Values&) {
        nlohmann::json info = {{"codeVersion", kCodeVersion},
                               {"deviceLevel", launcher ? QXGame::Config::DeviceLevelName(launcher->DeviceLevel()) : "unknown"}};
        return Engine::LuaState::Values{info};
    });
    if (!m_Scripts->RunMain(mainScript)) {
        // A game without its main script must not look like a game that ran.
        Engine::Debug::LogError("[game] the main script did not run");
        // A null m_Scripts makes Start return at once, so neither the screen nor the play
        // coroutine begins while the quit is pending.
        m_Scripts.reset();
        Engine::Application::Quit(kMainScriptFailed);
    }
}

void GameMain::Start() {
    if (!m_Scripts) return;
    OpenScreen();
    StartCoroutine(PlayThenQuit());
}

void GameMain::OpenScreen() {
    if (openScreen.empty()) return;
    // The callback captures this copy and not the component, so it does not depend on GameMain
    // still existing when the screen arrives.
    const std::string path = openScreen;
    m_Screen = QXGame::Resource::ResourceManager::Instance().InstantiateAsync(path, [path](const Engine::Ref<Engine::GameObject>& screen) {
        if (!screen) {
            Engine::Debug::LogError("[game] the screen " + path + " did not open");
            return;
        }
        if (auto* root = QXGame::UIRootController::Instance())
            if (Engine::RectTransform* parent = root->UIRoot()) screen->GetTransform().SetParent(parent, false);
        // The sample reports the screen's animation to the log, frame by frame.
        if (auto controller = screen->GetComponent<QXGame::uTweenController>()) screen->AddComponent<TweenDemoReport>()->controller = controller;
        Engine::Debug::Log("[game] opened the screen " + screen->GetName());
    });
}

Engine::Routine GameMain::PlayThenQuit() {
    if (m_Scripts) m_Scripts->Lua().Call("Game.Start", {});
    co_yield Engine::WaitForSeconds(playSeconds);
    // Checked again because OnDestroy clears the pointer, which may have happened since the wait
    // began.
    if (m_Scripts) m_Scripts->Lua().Call("Game.Finish", {});
    if (QXGame::GameLauncher* launcher = QXGame::GameLauncher::Instance()) launcher->QuitGameLua();
}

void GameMain::OnDestroy() {
    // The handle is empty when no screen was requested, hence the check before IsValid.
    if (m_Screen && m_Screen->IsValid()) m_Screen->Release();
    m_Scripts.reset();
}

}  // namespace SampleGame
