#pragma once
// Two-dimensional angle conversions.
#include "engine/core/Math.h"

namespace Tavlen {

class NMath {
public:
    NMath() = delete;

    // The unit vector at deg degrees (converted in single precision).
    static Engine::Vector2 GetVec2FromAng(float deg);
    static Engine::Vector2 GetVec2FromRad(float rad);
    // The signed angle in degrees from (1, 0) to v, counter-clockwise positive,
    // -180 to 180; 0 for a zero vector.
    static float GetAngFromVec2(Engine::Vector2 v);
};

}  // namespace Tavlen
