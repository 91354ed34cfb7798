/*
 * Keeps the list of enabled canvases and fits root screen-space canvases to the screen or their
 * camera's viewport. Enabling a canvas, changing its mode, camera, plane distance or scale, and
 * UpdateAllRootRects lead to UpdateRootRect, which sets size, rotation, position and local scale.
 * Nested canvases are left alone there and take their scale factor and event camera from the
 * outermost enabled canvas.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/TypeRegistry.h"
#include "engine/platform/Device.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace Engine {

QX_REGISTER_TYPE(Canvas, ScriptComponent)

namespace {
std::vector<Canvas*>& Active() {
    static std::vector<Canvas*> list;
    return list;
}
// The numbers must equal the values of the RenderMode enumerators in the header.
struct RenderModeNames {
    RenderModeNames() {
        TypeRegistry::Get().RegisterEnum("RenderMode", {{"ScreenSpaceOverlay", 0}, {"ScreenSpaceCamera", 1}, {"WorldSpace", 2}});
    }
} g_RenderModeNames;
}  // namespace

const std::vector<Canvas*>& Canvas::ActiveCanvases() { return Active(); }

void Canvas::UpdateAllRootRects() {
    // Iterates over a copy, so a change to the active list during an update does not invalidate
    // the loop.
    auto list = Active();
    for (Canvas* c : list)
        if (c->IsRootCanvas()) c->UpdateRootRect();
}

void Canvas::OnEnable() {
    Active().push_back(this);
    UpdateRootRect();
}

void Canvas::OnDisable() {
    auto& list = Active();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

// Only enabled canvases above count, so a nested canvas becomes a root once those above it are
// disabled.
bool Canvas::IsRootCanvas() const {
    for (Transform* t = GetTransform().GetParent(); t; t = t->GetParent())
        if (auto c = t->GetGameObject().GetComponent<Canvas>(); c && c->IsEnabled()) return false;
    return true;
}

// Walks up to the top instead of stopping at the first hit, so the outermost enabled canvas wins;
// without one the canvas is its own root.
Canvas* Canvas::GetRootCanvas() {
    Canvas* root = this;
    for (Transform* t = GetTransform().GetParent(); t; t = t->GetParent())
        if (auto c = t->GetGameObject().GetComponent<Canvas>(); c && c->IsEnabled()) root = c.Get();
    return root;
}

float Canvas::GetScaleFactor() const {
    auto* self = const_cast<Canvas*>(this);
    Canvas* root = self->GetRootCanvas();
    // The recursion ends after one step, because the root finds itself as root and returns its own
    // value.
    return root == this ? m_ScaleFactor : root->GetScaleFactor();
}

void Canvas::SetScaleFactor(float f) {
    // The negated test also catches NaN: 0, -2 and NaN all become 1, which keeps the divisions by
    // the scale in UpdateRootRect defined.
    if (!(f > 0)) f = 1;
    m_ScaleFactor = f;
    UpdateRootRect();
}

Camera* Canvas::EventCamera() const {
    auto* self = const_cast<Canvas*>(this);
    Canvas* root = self->GetRootCanvas();
    if (root->m_RenderMode == RenderMode::ScreenSpaceOverlay) return nullptr;
    // Without a camera this mode acts as an overlay, matching the fallback in PixelRect and
    // UpdateRootRect.
    if (root->m_RenderMode == RenderMode::ScreenSpaceCamera && !root->m_Camera) return nullptr;
    if (root->m_RenderMode == RenderMode::WorldSpace && !root->m_Camera) return Camera::Main();
    return root->m_Camera.Get();
}

Rect Canvas::PixelRect() const {
    if (m_RenderMode == RenderMode::ScreenSpaceCamera && m_Camera) return m_Camera->GetPixelRect();
    return {0, 0, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
}

void Canvas::UpdateRootRect() {
    // HasGameObject() is tested first because IsRootCanvas() reads the transform.
    if (!HasGameObject() || m_RenderMode == RenderMode::WorldSpace || !IsRootCanvas()) return;
    auto* rt = dynamic_cast<RectTransform*>(&GetTransform());
    if (!rt) return;
    Rect px = PixelRect();
    float scale = m_ScaleFactor;
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({0, 0});
    rt->SetPivot({0.5f, 0.5f});
    // At scale 2, a 1920x1080 pixel area becomes a rectangle of 960x540 design units.
    rt->SetSizeDelta({px.width / scale, px.height / scale});
    Vector3 worldScale{scale, scale, scale};
    if (m_RenderMode == RenderMode::ScreenSpaceCamera && m_Camera) {
        const Camera& cam = *m_Camera;
        const Transform& ct = cam.GetTransform();
        // Half the view height at the canvas plane. Distance matters only in perspective: 100
        // units away with a 60 degree field of view it is 100 * tan(30°), about 57.7.
        float halfHeight = cam.GetOrthographic() ? cam.GetOrthographicSize()
                                                 : m_PlaneDistance * std::tan(cam.GetFieldOfView() * 0.5f * Mathf::Deg2Rad);
        // World units per design unit. An orthographic size of 5 with 1080 pixels at scale 2 gives
        // 10 / 540, about 0.0185, so the canvas exactly fills the view height.
        float s = px.height > 0 ? 2 * halfHeight / (px.height / scale) : 1;
        worldScale = {s, s, s};
        rt->SetRotation(ct.GetRotation());
        rt->SetPosition(ct.GetPosition() + ct.GetRotation() * Vector3{0, 0, m_PlaneDistance});
    } else {
        rt->SetRotation(Quaternion::identity());
        // The pivot is the centre, so a 1920x1080 overlay sits at (960, 540) and one world unit
        // equals one pixel.
        rt->SetPosition({px.x + px.width / 2, px.y + px.height / 2, 0});
    }
    // The local scale is relative to the parent, so the parent's scale is divided out: a wanted 2
    // under a parent of 4 becomes 0.5. A zero parent axis leaves the wanted value undivided.
    Vector3 parentScale = rt->GetParent() ? rt->GetParent()->GetLossyScale() : Vector3::one();
    auto safeDiv = [](float a, float b) { return b != 0 ? a / b : a; };
    rt->SetLocalScale({safeDiv(worldScale.x, parentScale.x), safeDiv(worldScale.y, parentScale.y), safeDiv(worldScale.z, parentScale.z)});
}

void Canvas::Fields(FieldVisitor& v) {
    ScriptComponent::Fields(v);
    v.Field("m_RenderMode", m_RenderMode);
    v.Field("m_Camera", m_Camera);
    v.Field("m_PlaneDistance", m_PlaneDistance);
    v.Field("m_SortingOrder", m_SortingOrder);
    v.Field("m_ScaleFactor", m_ScaleFactor);
    v.Field("m_ReferencePixelsPerUnit", m_ReferencePixelsPerUnit);
}

}  // namespace Engine
