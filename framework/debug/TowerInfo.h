#pragma once
// A tower a test player takes into battle.
#include "engine/core/FieldVisitor.h"

#include <cstdint>
#include <string>
#include <vector>

namespace QXGame {

struct TowerInfo {
    int32_t id = 1;
    int32_t curSkinID = 1;
    int32_t level = 1;
    int32_t star = 0;
    std::vector<int32_t> skinList;
    void Fields(Engine::FieldVisitor& v) {
        v.Field("id", id);
        v.Field("curSkinID", curSkinID);
        v.Field("level", level);
        v.Field("star", star);
        v.Field("skinList", skinList);
    }
};

}  // namespace QXGame
