#pragma once
// Screen points and rectangles: a screen point goes through the camera (or, with no
// camera, straight along z for overlay canvases) onto the rectangle's plane.
#include "engine/core/Math.h"
#include "engine/scene/RectTransform.h"

namespace Engine {

class Camera;

class RectTransformUtility {
public:
    // False when the ray runs parallel to the rectangle's plane.
    static bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vector2 screenPoint, const Camera* cam, Vector3& world);
    static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint, const Camera* cam, Vector2& local);
    static bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint, const Camera* cam);
    static Vector2 WorldToScreenPoint(const Camera* cam, Vector3 world);
};

}  // namespace Engine
