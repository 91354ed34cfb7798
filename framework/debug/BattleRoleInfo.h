#pragma once
// A role placed on a slot in a PvP archive.
#include "engine/core/FieldVisitor.h"
#include "framework/debug/TowerInfo.h"
#include <cstdint>
#include <string>
#include <vector>

namespace QXGame {

struct BattleRoleInfo {
    int32_t slotIndex = 1;
    TowerInfo roleData;
    int32_t count = 1;
    void Fields(Engine::FieldVisitor& v) {
        v.Field("slotIndex", slotIndex);
        v.Field("roleData", roleData);
        v.Field("count", count);
    }
};

}  // namespace QXGame
