#pragma once
// The development debug scene's manager: creates the boot object with the debug
// scene's global configuration, holds the test battle settings and puts up the debug
// tools. Once one exists, the process counts as a debug run.
#include "engine/scene/GameObject.h"
#include "framework/common/MonoSingleton.h"
#include "framework/config/GlobalConfig.h"
#include "framework/debug/DebugConfig.h"

#include <vector>

namespace QXGame {

class DebugManager : public Common::MonoSingleton<DebugManager> {
    QX_OBJECT("DebugManager")
public:
    static inline bool Debugging = false;

    void Fields(Engine::FieldVisitor& v) override;

    bool SkillRangeDebug = false;
    bool RobotActive = false;
    bool PlayVideo = false;
    Engine::Ref<Config::GlobalConfig> globalConfig;
    Engine::Ref<DebugConfig> debugConfig;
    Engine::Ref<Engine::GameObject> gameLauncherPrefab;
    std::vector<Engine::Ref<Engine::GameObject>> debugPrefabList;

protected:
    void Awake() override;
    void Start() override;
};

}  // namespace QXGame
