/*
 * Groups a player with its battle roles and bonuses for field visitors. Bonuses appear twice:
 * playerData brings its own propAddList, nested under its key, and the one here is visited
 * separately.
 */
#pragma once
// One side of a recorded PvP battle.
#include "engine/core/FieldVisitor.h"
#include "framework/debug/BattleRoleInfo.h"
#include "framework/debug/DebugPlayer.h"
#include "framework/debug/PropAddInfo.h"
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace QXGame {

struct PvpPlayerArchive {
    DebugPlayer playerData;
    std::vector<BattleRoleInfo> battleRoleList;
    std::vector<PropAddInfo> propAddList;
    void Fields(Engine::FieldVisitor& v) {
        v.Field("playerData", playerData);
        v.Field("battleRoleList", battleRoleList);
        v.Field("propAddList", propAddList);
    }

};

}  // namespace QXGame
