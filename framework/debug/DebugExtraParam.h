#pragma once
// Extra battle parameters of a test battle.
#include "engine/core/FieldVisitor.h"

#include <cstdint>
#include <string>
#include <vector>

namespace QXGame {

struct DebugExtraParam {
    int32_t battleFloor = 0;
    int32_t chips = 0;
    int32_t money = 0;
    void Fields(Engine::FieldVisitor& v) {
        v.Field("battleFloor", battleFloor);
        v.Field("chips", chips);
        v.Field("money", money);
    }
};

}  // namespace QXGame
