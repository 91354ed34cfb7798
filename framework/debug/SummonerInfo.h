#pragma once
// A summoner a test player owns.
#include "engine/core/FieldVisitor.h"

#include <cstdint>
#include <string>
#include <vector>

namespace QXGame {

struct SummonerInfo {
    int32_t id = 2;
    int32_t level = 1;
    void Fields(Engine::FieldVisitor& v) {
        v.Field("id", id);
        v.Field("level", level);
    }
};

}  // namespace QXGame
