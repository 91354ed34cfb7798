#include "framework/debug/DebugManager.h"

#include "engine/core/Debug.h"
#include "engine/core/FieldVisitor.h"
#include "engine/scene/ObjectTree.h"
#include "framework/launcher/GameLauncher.h"

namespace QXGame {

QX_REGISTER_TYPE(DebugManager, Engine::ScriptComponent)

void DebugManager::Fields(Engine::FieldVisitor& v) {
    ScriptComponent::Fields(v);
    v.Field("SkillRangeDebug", SkillRangeDebug);
    v.Field("RobotActive", RobotActive);
    v.Field("PlayVideo", PlayVideo);
    v.Field("globalConfig", globalConfig);
    v.Field("debugConfig", debugConfig);
    v.Field("gameLauncherPrefab", gameLauncherPrefab);
    v.Field("debugPrefabList", debugPrefabList);
}

void DebugManager::Awake() {
    MonoSingleton::Awake();
    Debugging = true;
    if (gameLauncherPrefab) {
        auto launcherObject = Engine::Instantiate(gameLauncherPrefab);
        launcherObject->SetName("GameLauncher");
        if (auto launcher = launcherObject->GetComponent<GameLauncher>()) launcher->SetGlobalConfig(globalConfig);
    } else {
        Engine::Debug::LogError("DebugManager has no GameLauncher template");
    }
    Engine::Object::DontDestroyOnLoad(Engine::Ref<Engine::Object>(&GetGameObject()));
}

void DebugManager::Start() {
    for (auto& prefab : debugPrefabList) {
        if (!prefab) continue;
        auto tool = Engine::Instantiate(prefab, &GetTransform(), false);
        tool->SetActive(true);
    }
}

}  // namespace QXGame
