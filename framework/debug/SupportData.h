#pragma once
// A supporting player of a test battle.
#include "engine/core/FieldVisitor.h"

#include <cstdint>
#include <string>
#include <vector>

namespace QXGame {

struct SupportData {
    int32_t uid = 0;
    int32_t power = 0;
    void Fields(Engine::FieldVisitor& v) {
        v.Field("uid", uid);
        v.Field("power", power);
    }
};

}  // namespace QXGame
