/*
 * Converts between world space and screen pixels and picks the main camera. Both conversions go
 * through a normalised position from -1 to 1 inside the pixel rectangle, scaled by HalfExtent at
 * the point's distance, so they undo each other as long as the extents are not zero.
 */
#include "engine/render/Camera.h"

#include "engine/core/FieldVisitor.h"
#include "engine/platform/Device.h"
#include "engine/scene/GameObject.h"

#include <cmath>

namespace Engine {

QX_REGISTER_TYPE(Camera, Behaviour)

Rect Camera::GetPixelRect() const {
    float w = static_cast<float>(Screen::Width()), h = static_cast<float>(Screen::Height());
    return {m_Rect.x * w, m_Rect.y * h, m_Rect.width * w, m_Rect.height * h};
}

int Camera::GetPixelWidth() const { return Mathf::RoundToInt(GetPixelRect().width); }
int Camera::GetPixelHeight() const { return Mathf::RoundToInt(GetPixelRect().height); }

float Camera::GetAspect() const {
    if (m_AspectOverride > 0) return m_AspectOverride;
    Rect r = GetPixelRect();
    return r.height > 0 ? r.width / r.height : 1.0f;
}

Vector2 Camera::HalfExtent(float distance) const {
    // With a field of view of 60 degrees at distance 10 this is 10 * tan(30°), about 5.77; an
    // orthographic camera ignores the distance.
    float halfHeight = m_Orthographic ? m_OrthographicSize : distance * std::tan(m_FieldOfView * 0.5f * Mathf::Deg2Rad);
    return {halfHeight * GetAspect(), halfHeight};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    Rect px = GetPixelRect();
    Vector2 half = HalfExtent(screen.z);
    float nx = px.width > 0 ? (screen.x - px.x) / px.width * 2 - 1 : 0;
    float ny = px.height > 0 ? (screen.y - px.y) / px.height * 2 - 1 : 0;
    Vector3 local{nx * half.x, ny * half.y, screen.z};
    const Transform& t = GetTransform();
    return t.GetPosition() + t.GetRotation() * local;
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    const Transform& t = GetTransform();
    Vector3 local = t.GetRotation().Inverse() * (world - t.GetPosition());
    Vector2 half = HalfExtent(local.z);
    Rect px = GetPixelRect();
    // In perspective the extent is 0 at distance 0, and the point then falls on the rectangle's
    // centre. Behind the camera the extent is negative, which mirrors x and y; callers can tell by
    // the negative z.
    float nx = half.x != 0 ? local.x / half.x : 0;
    float ny = half.y != 0 ? local.y / half.y : 0;
    return {px.x + (nx + 1) * 0.5f * px.width, px.y + (ny + 1) * 0.5f * px.height, local.z};
}

Camera* Camera::Main() {
    Camera* best = nullptr;
    for (auto& cam : Object::FindObjectsOfType<Camera>()) {
        Camera* c = cam.Get();
        if (!c || !c->HasGameObject() || !c->IsActiveAndEnabled() || !c->GetGameObject().CompareTag("MainCamera")) continue;
        // The strict comparison keeps the first camera found when depths are equal.
        if (!best || c->m_Depth > best->m_Depth) best = c;
    }
    return best;
}

void Camera::Fields(FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("orthographic", m_Orthographic);
    v.Field("orthographicSize", m_OrthographicSize);
    v.Field("fieldOfView", m_FieldOfView);
    v.Field("nearClipPlane", m_NearClipPlane);
    v.Field("farClipPlane", m_FarClipPlane);
    v.Field("depth", m_Depth);
    v.Field("rect", m_Rect);
    v.Field("cullingMask", m_CullingMask);
}

}  // namespace Engine
