#pragma once
// A tower of a test deck. Identifiers above 1000 are variants of the tower 1000 below.
#include "engine/core/FieldVisitor.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace QXGame {

struct DefaultTowerInfo {
    int32_t id = 1;
    int32_t curSkinID = 1;
    int32_t num = 1;
    int32_t level = 1;
    int32_t star = 0;
    int32_t soltIndex = 0;
    void Fields(Engine::FieldVisitor& v) {
        v.Field("id", id);
        v.Field("curSkinID", curSkinID);
        v.Field("num", num);
        v.Field("level", level);
        v.Field("star", star);
        v.Field("soltIndex", soltIndex);
    }

    // The tower identifiers the editor offers for id, with their labels.
    static const std::vector<std::pair<int32_t, std::string>>& TowerOptions();
};

}  // namespace QXGame
