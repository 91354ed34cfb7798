#pragma once
// The position axis a single-axis tween moves.
#include "engine/core/FieldVisitor.h"
#include "engine/core/Math.h"

namespace QXGame {

enum class TweenAxis { x = 0, y = 1, z = 2 };

inline float& AxisOf(Engine::Vector3& v, TweenAxis axis) { return axis == TweenAxis::x ? v.x : (axis == TweenAxis::y ? v.y : v.z); }

}  // namespace QXGame

QX_ENUM_NAME(QXGame::TweenAxis, "TweenAxis")
