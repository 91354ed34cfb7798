#include "engine/resources/BuiltinResources.h"
#include "framework/debug/DebugConfig.h"
#include "support/PlayerFixture.h"

#include <gtest/gtest.h>

using QXGame::DebugConfig;

namespace {

class DebugConfigTest : public QXTest::PlayerFixture {};

TEST_F(DebugConfigTest, BattleTypeChangeJumpsToTheFirstLevel) {
    struct Case {
        int battleType;
        int expectedLevel;
    };
    const Case cases[] = {{1, 1}, {2, 101}, {3, 1001}, {4, 2006}, {5, 3001}, {6, 5001}, {66, 77}, {99, 77}};
    for (const auto& c : cases) {
        auto config = Engine::ScriptableObject::CreateInstance<DebugConfig>();
        config->battleLevel = 77;
        config->battleType = c.battleType;
        config->OnBattleTypeChange();
        EXPECT_EQ(config->battleLevel, c.expectedLevel) << "battle type " << c.battleType;
        const bool trialTower = c.battleType == 5;
        EXPECT_EQ(config->extraParam.battleFloor, trialTower ? 1 : 0);
        EXPECT_EQ(config->extraParam.chips, trialTower ? 20 : 0);
        EXPECT_EQ(config->extraParam.money, trialTower ? 2000 : 0);
    }
}

TEST_F(DebugConfigTest, LoadsNestedRecordsUnderTheirFieldNames) {
    package.Write("Resources/Deck.json", R"({"type": "DebugTowerConfig", "fields": {"name": "deck",
        "towerList": [{"id": 1021, "level": 3}]}})");
    package.Write("Resources/Battle.json", R"({"type": "DebugConfig", "fields": {
        "battleType": 66, "defaultTower": {"asset": "Deck", "type": "DebugTowerConfig"},
        "playerList": [{"uid": 9, "takeTowerList": [{"id": 7, "skinList": [1, 2]}],
                        "propAddList": [{"propName": "critMag", "propValue": 1.5}]}],
        "pvpBattleData": {"roundIndex": 3, "opponentArchiveList": [{"playerData": {"name": "rival"},
                          "battleRoleList": [{"slotIndex": 2, "roleData": {"id": 30}}]}]}}})");
    auto config = Engine::BuiltinResources::Load<DebugConfig>("Battle");
    ASSERT_TRUE(config);
    EXPECT_EQ(config->battleType, 66);
    EXPECT_EQ(config->battleLevel, 1);
    EXPECT_FLOAT_EQ(config->logicInterval, 0.06f);
    EXPECT_EQ(config->autoTestDuration, 600);
    EXPECT_TRUE(config->saveToTextFile);
    EXPECT_FALSE(config->saveToConfigFile);
    ASSERT_TRUE(config->defaultTower);
    ASSERT_EQ(config->defaultTower->towerList.size(), 1u);
    EXPECT_EQ(config->defaultTower->towerList[0].id, 1021);
    EXPECT_EQ(config->defaultTower->towerList[0].curSkinID, 1);
    EXPECT_EQ(config->defaultTower->towerList[0].level, 3);
    ASSERT_EQ(config->playerList.size(), 1u);
    const auto& player0 = config->playerList[0];
    EXPECT_EQ(player0.uid, 9);
    EXPECT_EQ(player0.name, "noname");
    ASSERT_EQ(player0.takeTowerList.size(), 1u);
    EXPECT_EQ(player0.takeTowerList[0].skinList, (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(player0.propAddList.at(0).propName, "critMag");
    EXPECT_EQ(config->pvpBattleData.roundIndex, 3);
    ASSERT_EQ(config->pvpBattleData.opponentArchiveList.size(), 1u);
    const auto& rival = config->pvpBattleData.opponentArchiveList[0];
    EXPECT_EQ(rival.playerData.name, "rival");
    EXPECT_EQ(rival.battleRoleList.at(0).slotIndex, 2);
    EXPECT_EQ(rival.battleRoleList.at(0).roleData.id, 30);
    EXPECT_EQ(rival.battleRoleList.at(0).count, 1);
}

}  // namespace
