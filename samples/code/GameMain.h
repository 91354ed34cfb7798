#pragma once
// The sample game's entry component, on the game manager template: starts the game's
// scripts, lets them run for a moment, then asks the launcher to quit.
#include "engine/runtime/Routine.h"
#include "engine/scene/ScriptComponent.h"
#include "GameScripts.h"
#include "framework/resource/ResourceManager.h"

#include <memory>
#include <string>

namespace SampleGame {

class GameMain : public Engine::ScriptComponent {
    QX_OBJECT("GameMain")
public:
    void Fields(Engine::FieldVisitor& v) override;

    // The exit code of the application when the main script did not run.
    static constexpr int kMainScriptFailed = 5;

    std::string mainScript = "main";
    std::string greeting;  // content of the template, changed by patches
    float playSeconds = 0.5f;
    std::string openScreen;  // an object template opened under the UI root at the start, if given

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    Engine::Routine PlayThenQuit();
    void OpenScreen();
    std::unique_ptr<GameScripts> m_Scripts;
    QXGame::Resource::ResourceManager::InstanceHandle m_Screen;
};

}  // namespace SampleGame
