#include "framework/debug/DebugConfig.h"

namespace QXGame {

QX_REGISTER_TYPE(DebugConfig, Engine::ScriptableObject)

void DebugConfig::OnBattleTypeChange() {
    switch (battleType) {
        case 1: battleLevel = 1; break;
        case 2: battleLevel = 101; break;
        case 3: battleLevel = 1001; break;
        case 4: battleLevel = 2006; break;
        case 5:
            battleLevel = 3001;
            extraParam.battleFloor = 1;
            extraParam.chips = 20;
            extraParam.money = 2000;
            break;
        case 6: battleLevel = 5001; break;
        default: break;
    }
}

const std::vector<std::pair<int32_t, std::string>>& DebugConfig::BattleTypeOptions() {
    static const std::vector<std::pair<int32_t, std::string>> options{
        {1, "普通合作"}, {2, "单人BOSS"}, {3, "新手挑战"}, {4, "装备本"}, {5, "试炼塔"},
        {6, "公会boss"}, {66, "PVP"}, {99, "引导关"}, {100, "萌新学堂"}, {999, "表演关"}};
    return options;
}

void DebugConfig::Fields(Engine::FieldVisitor& v) {
    ScriptableObject::Fields(v);
    v.Field("battleType", battleType);
    v.Field("battleLevel", battleLevel);
    v.Field("guideLevel", guideLevel);
    v.Field("logicInterval", logicInterval);
    v.Field("defaultTower", defaultTower);
    v.Field("defaultTower2", defaultTower2);
    v.Field("extraParam", extraParam);
    v.Field("playerList", playerList);
    v.Field("pvpBattleData", pvpBattleData);
    v.Field("autoTestConfigList", autoTestConfigList);
    v.Field("autoTestCurrentID", autoTestCurrentID);
    v.Field("autoTestDuration", autoTestDuration);
    v.Field("saveToConfigFile", saveToConfigFile);
    v.Field("saveToTextFile", saveToTextFile);
}

}  // namespace QXGame
