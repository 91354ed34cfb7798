#pragma once
// Reads and writes one float field of an object by its serialised name; this is
// how animation curves reach the properties they animate.
#include "engine/core/Object.h"

#include <optional>
#include <string>

namespace Engine {

class AnimatedProperty {
public:
    static std::optional<float> Read(Object& target, const std::string& field);
    // False when the object has no float field of that name.
    static bool Write(Object& target, const std::string& field, float value);
};

}  // namespace Engine
