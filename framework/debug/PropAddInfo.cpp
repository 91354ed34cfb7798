/*
 * Supplies the fixed choices for a bonus's property name, as pairs of stored key and display
 * label.
 */
#include "framework/debug/PropAddInfo.h"

namespace QXGame {

const std::vector<std::pair<std::string, std::string>>& PropAddInfo::PropertyOptions() {
    // Built on the first call and kept until the process ends, so callers may hold on to the
    // returned reference.
    static const std::vector<std::pair<std::string, std::string>> options{
        {"summonerAtk", "攻击力"},
        {"atkDeepen", "攻击力比例"},
        {"atkSpeedRateAdd", "攻速比例"},
        {"critChance", "暴击几率"},
        {"critMag", "暴击倍率"},
        {"GetBossReward", "兵种三选一"},
        {"GetChipByWave_14", "筹码数量14"},
        {"TriggerSkillChanceAdd", "技能释放概率增加"},
        {"PopulationCeilingAdd", "人口数量增加"},
        {"PerHundredMoneyAddAtkRate", "每一百钱"},
        {"EnemyLimitAdd", "怪物数量上限"},
        {"MoneyInterest", "利息"},
        {"startGetSecretTreasure", "开战获得秘宝"}};
    return options;
}

}  // namespace QXGame
