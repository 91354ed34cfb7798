#pragma once
// One vertex of a UI mesh: local position, colour and texture coordinates.
#include "engine/core/Math.h"

namespace Engine {

struct UIVertex {
    Vector3 position;
    Color color = Color::white();
    Vector2 uv0;
    Vector2 uv1;
};

}  // namespace Engine
