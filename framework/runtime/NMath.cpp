#include "framework/runtime/NMath.h"

#include <cmath>

namespace Tavlen {

Engine::Vector2 NMath::GetVec2FromAng(float deg) {
    float a = deg * 0.017453292f;
    return {std::cos(a), std::sin(a)};
}

Engine::Vector2 NMath::GetVec2FromRad(float rad) { return {std::cos(rad), std::sin(rad)}; }

float NMath::GetAngFromVec2(Engine::Vector2 v) {
    // atan2 keeps its precision next to the negative axis, where an arc cosine loses it
    double unsignedAngle = std::atan2(std::fabs(static_cast<double>(v.y)), static_cast<double>(v.x)) * 180.0 / 3.14159265358979323846;
    // the sign of the cross product (1, 0) x v; on the axis itself the angle stays positive
    return static_cast<float>(v.y >= 0 ? unsignedAngle : -unsignedAngle);
}

}  // namespace Tavlen
