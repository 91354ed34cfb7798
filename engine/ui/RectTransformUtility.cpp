/*
 * Maps screen points to a rectangle by casting a ray onto its plane. The local-point and
 * containment tests build on the world-point method, and its failure passes up through them as
 * false.
 */
#include "engine/ui/RectTransformUtility.h"

#include "engine/render/Camera.h"

#include <cmath>

namespace Engine {

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vector2 sp, const Camera* cam, Vector3& world) {
    Vector3 origin, dir;
    if (!cam) {
        // The depth of -100 doesn't limit what can be hit, since t may be negative: a facing plane
        // at z = -150 gives t = -50.
        origin = {sp.x, sp.y, -100};
        dir = {0, 0, 1};
    } else if (cam->GetOrthographic()) {
        origin = cam->ScreenToWorldPoint({sp.x, sp.y, 0});
        dir = cam->GetTransform().GetRotation() * Vector3{0, 0, 1};
    } else {
        // Perspective rays all start at the camera and differ in direction; orthographic ones
        // share a direction and differ in origin.
        origin = cam->GetTransform().GetPosition();
        dir = (cam->ScreenToWorldPoint({sp.x, sp.y, 1}) - origin).normalized();
    }
    Vector3 normal = rect.GetRotation() * Vector3{0, 0, 1};
    float denom = Vector3::Dot(dir, normal);
    // A ray nearly parallel to the plane would make the division below blow up.
    if (std::fabs(denom) < 1e-8f) return false;
    float t = Vector3::Dot(rect.GetPosition() - origin, normal) / denom;
    world = origin + dir * t;
    return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 sp, const Camera* cam, Vector2& local) {
    Vector3 world;
    if (!ScreenPointToWorldPointInRectangle(rect, sp, cam, world)) return false;
    Vector3 l = rect.InverseTransformPoint(world);
    local = {l.x, l.y};
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, Vector2 sp, const Camera* cam) {
    Vector2 local;
    if (!ScreenPointToLocalPointInRectangle(rect, sp, cam, local)) return false;
    Rect r = rect.GetRect();
    // Edges count as inside, so a point on the border of two rectangles hits both.
    return local.x >= r.xMin() && local.x <= r.xMax() && local.y >= r.yMin() && local.y <= r.yMax();
}

Vector2 RectTransformUtility::WorldToScreenPoint(const Camera* cam, Vector3 world) {
    // Without a camera, world units are already screen units, so z is simply dropped.
    if (!cam) return {world.x, world.y};
    Vector3 s = cam->WorldToScreenPoint(world);
    return {s.x, s.y};
}

}  // namespace Engine
