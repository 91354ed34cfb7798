#pragma once
// The test battle the development debug scene starts: battle type and level, the
// decks, the players and the PvP archives. The framework holds it; the game reads it.
#include "engine/resources/ScriptableObject.h"
#include "framework/debug/DebugExtraParam.h"
#include "framework/debug/DebugPlayer.h"
#include "framework/debug/DebugTowerConfig.h"
#include "framework/debug/PvpBattleData.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace QXGame {

class DebugConfig : public Engine::ScriptableObject {
    QX_OBJECT("DebugConfig")
public:
    // Editor reaction to a new battleType: jumps battleLevel to that type's first level.
    void OnBattleTypeChange();
    // The battle types the editor offers for battleType, with their labels.
    static const std::vector<std::pair<int32_t, std::string>>& BattleTypeOptions();

    void Fields(Engine::FieldVisitor& v) override;

    int32_t battleType = 1;
    int32_t battleLevel = 1;
    int32_t guideLevel = 0;
    float logicInterval = 0.06f;
    Engine::Ref<DebugTowerConfig> defaultTower;
    Engine::Ref<DebugTowerConfig> defaultTower2;
    DebugExtraParam extraParam;
    std::vector<DebugPlayer> playerList;
    PvpBattleData pvpBattleData;
    std::vector<Engine::Ref<DebugTowerConfig>> autoTestConfigList;
    int32_t autoTestCurrentID = 0;
    int32_t autoTestDuration = 600;
    bool saveToConfigFile = false;
    bool saveToTextFile = true;
};

}  // namespace QXGame
