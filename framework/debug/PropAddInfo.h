#pragma once
// A property bonus of a test player.
#include "engine/core/FieldVisitor.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace QXGame {

struct PropAddInfo {
    std::string propName;
    float propValue = 0.0f;
    void Fields(Engine::FieldVisitor& v) {
        v.Field("propName", propName);
        v.Field("propValue", propValue);
    }

    // The property keys the editor offers for propName, with their labels.
    static const std::vector<std::pair<std::string, std::string>>& PropertyOptions();
};

}  // namespace QXGame
