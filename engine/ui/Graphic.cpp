/*
 * Turns changes into queued mesh rebuilds and decides whether a screen point may hit a UI
 * rectangle. Setters and lifecycle callbacks raise dirty flags and register the graphic with
 * CanvasUpdateRegistry; a later Rebuild at the PreRender stage fills a VertexHelper, passes it
 * through the mesh modifiers and stores the result. The dirty calls do nothing while the graphic
 * is inactive, so OnEnable marks everything again. Hit testing does not read the mesh: it walks up
 * the parents and asks canvas groups and raycast filters.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasUpdateRegistry.h"
#include "engine/ui/ICanvasRaycastFilter.h"
#include "engine/ui/IMeshModifier.h"
#include "engine/ui/LayoutRebuilder.h"

#include <cmath>

namespace Engine {

QX_REGISTER_TYPE(UIBehaviour, ScriptComponent)
QX_REGISTER_TYPE(Graphic, UIBehaviour)

void Graphic::SetColor(Color c) {
    if (m_Color == c) return;
    m_Color = c;
    SetVerticesDirty();
}

// The tint is not part of the built vertices, which carry m_Color, so a change marks nothing
// dirty.
void Graphic::SetTint(Color c) { m_Tint = c; }

Canvas* Graphic::GetCanvas() const {
    if (!HasGameObject()) return nullptr;
    for (const Transform* t = &GetTransform(); t; t = t->GetParent())
        if (auto c = t->GetGameObject().GetComponent<Canvas>(); c && c->IsEnabled()) return c.Get();
    return nullptr;
}

float Graphic::GetInheritedAlpha() const { return HasGameObject() ? CanvasGroup::InheritedAlpha(&GetTransform()) : 1.0f; }

void Graphic::SetAllDirty() {
    SetLayoutDirty();
    SetVerticesDirty();
    SetMaterialDirty();
}

void Graphic::SetLayoutDirty() {
    if (!IsActive()) return;
    LayoutRebuilder::MarkLayoutForRebuild(GetRectTransform());
}

void Graphic::SetVerticesDirty() {
    if (!IsActive()) return;
    m_VertsDirty = true;
    CanvasUpdateRegistry::TryRegisterCanvasElementForGraphicRebuild(this);
}

void Graphic::SetMaterialDirty() {
    if (!IsActive()) return;
    m_MaterialDirty = true;
    CanvasUpdateRegistry::TryRegisterCanvasElementForGraphicRebuild(this);
}

// Liveness is tested before the object is touched, so a destroyed graphic gives null instead of a
// stale transform.
Transform* Graphic::ElementTransform() const { return IsAlive(this) && HasGameObject() ? &GetTransform() : nullptr; }

void Graphic::Rebuild(CanvasUpdate stage) {
    // Other stages leave the flags set, so the work waits for PreRender.
    if (stage != CanvasUpdate::PreRender) return;
    if (m_VertsDirty) UpdateGeometry();
    m_MaterialDirty = false;
}

void Graphic::UpdateGeometry() {
    // Cleared before the mesh is built, so a SetVerticesDirty call made by a mesh hook or modifier
    // stays recorded.
    m_VertsDirty = false;
    VertexHelper vh;
    // A rectangle of negative size gets an empty mesh, yet the modifiers below still run on it.
    if (GetRectTransform() && GetRectTransform()->GetRect().width >= 0 && GetRectTransform()->GetRect().height >= 0) OnPopulateMesh(vh);
    for (Component* c : GetGameObject().Components()) {
        auto* modifier = dynamic_cast<IMeshModifier*>(c);
        if (!modifier) continue;
        if (auto* b = dynamic_cast<Behaviour*>(c); b && !b->IsActiveAndEnabled()) continue;
        // Modifiers run in component order, each on the output of the one before, so reordering
        // components can change the mesh.
        modifier->ModifyMesh(vh);
    }
    m_MeshVertices = vh.Vertices();
    m_MeshIndices = vh.Indices();
}

void Graphic::OnPopulateMesh(VertexHelper& vh) {
    Rect r = GetPixelAdjustedRect();
    vh.Clear();
    vh.AddVert({r.xMin(), r.yMin(), 0}, m_Color, {0, 0});
    vh.AddVert({r.xMin(), r.yMax(), 0}, m_Color, {0, 1});
    vh.AddVert({r.xMax(), r.yMax(), 0}, m_Color, {1, 1});
    vh.AddVert({r.xMax(), r.yMin(), 0}, m_Color, {1, 0});
    // Both triangles share the diagonal from vertex 0 (bottom left) to vertex 2 (top right).
    vh.AddTriangle(0, 1, 2);
    vh.AddTriangle(2, 3, 0);
}

bool Graphic::Raycast(Vector2 screenPoint, Camera* eventCamera) const {
    if (!IsActiveAndEnabled()) return false;
    // Set once a group ignores its parents. Groups further up then have no say, but raycast
    // filters up there can still refuse the point.
    bool groupsDecided = false;
    for (const Transform* t = &GetTransform(); t; t = t->GetParent()) {
        for (Component* c : t->GetGameObject().Components()) {
            if (auto* group = dynamic_cast<CanvasGroup*>(c)) {
                if (groupsDecided || !group->IsActiveAndEnabled()) continue;
                if (!group->IsRaycastLocationValid()) return false;
                if (group->GetIgnoreParentGroups()) groupsDecided = true;
            } else if (auto* filter = dynamic_cast<ICanvasRaycastFilter*>(c)) {
                if (auto* b = dynamic_cast<Behaviour*>(c); b && !b->IsActiveAndEnabled()) continue;
                if (!filter->IsRaycastLocationValid(screenPoint, eventCamera)) return false;
            }
        }
    }
    return true;
}

Vector2 Graphic::PixelAdjustPoint(Vector2 point) const {
    Canvas* canvas = GetCanvas();
    if (!canvas) return point;
    Canvas* root = canvas->GetRootCanvas();
    float scale = root->GetScaleFactor();
    if (root->GetRenderMode() == RenderMode::WorldSpace || scale == 0) return point;
    // Whole pixels are whole units of the root canvas times its scale factor.
    const Transform& rootT = root->GetTransform();
    Vector3 inRoot = rootT.InverseTransformPoint(GetTransform().TransformPoint(point));
    // With a scale of 2, a root position of 10.3 is 20.6 pixels, which rounds to 21 and comes back
    // as 10.5 units. The zero scale returned early above would divide by zero here.
    Vector3 snapped{std::round(inRoot.x * scale) / scale, std::round(inRoot.y * scale) / scale, inRoot.z};
    Vector3 back = GetTransform().InverseTransformPoint(rootT.TransformPoint(snapped));
    return {back.x, back.y};
}

Rect Graphic::GetPixelAdjustedRect() const {
    RectTransform* rt = GetRectTransform();
    if (!rt) return {};
    Rect r = rt->GetRect();
    Canvas* canvas = GetCanvas();
    if (!canvas || canvas->GetRootCanvas()->GetRenderMode() == RenderMode::WorldSpace) return r;
    // Each corner snaps on its own, so the size can change too: at scale 1, edges at 0.4 and 10.6
    // become 0 and 11, and the width grows from 10.2 to 11.
    Vector2 mn = PixelAdjustPoint(r.min()), mx = PixelAdjustPoint(r.max());
    return Rect::MinMaxRect(mn.x, mn.y, mx.x, mx.y);
}

void Graphic::OnEnable() {
    UIBehaviour::OnEnable();
    SetAllDirty();
}

void Graphic::OnDisable() {
    UIBehaviour::OnDisable();
    CanvasUpdateRegistry::UnRegisterCanvasElementForRebuild(this);
    // Requested directly, since SetLayoutDirty returns early for an inactive graphic and the
    // layout would keep its old state.
    LayoutRebuilder::MarkLayoutForRebuild(GetRectTransform());
}

void Graphic::OnDestroy() { CanvasUpdateRegistry::UnRegisterCanvasElementForRebuild(this); }

void Graphic::OnRectTransformDimensionsChange() {
    SetVerticesDirty();
    SetLayoutDirty();
}

void Graphic::OnTransformParentChanged() { SetAllDirty(); }
void Graphic::OnCanvasGroupChanged() { SetVerticesDirty(); }
void Graphic::OnDidApplyAnimationProperties() { SetAllDirty(); }

void Graphic::Fields(FieldVisitor& v) {
    UIBehaviour::Fields(v);
    // Members are visited directly, past the setters, so nothing here marks the graphic dirty. The
    // tint, the dirty flags and the built mesh are not visited.
    v.Field("m_Color", m_Color);
    v.Field("m_RaycastTarget", m_RaycastTarget);
    v.Field("m_RaycastPadding", m_RaycastPadding);
    v.Field("m_Material", m_Material);
}

}  // namespace Engine
