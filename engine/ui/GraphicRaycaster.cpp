/*
 * Finds the graphics under a pointer by listing a root canvas's active graphics in drawing order
 * and testing them one by one. Enabled raycasters put themselves in a shared static list, which
 * ActiveRaycasters exposes, and leave it when disabled. Raycast keeps the graphics that pass the
 * target flag, rectangle, facing and Graphic::Raycast tests, then appends them to the caller's
 * results, topmost first.
 */
#include "engine/ui/GraphicRaycaster.h"

#include "engine/core/FieldVisitor.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransformUtility.h"

#include <algorithm>

namespace Engine {

QX_REGISTER_TYPE(GraphicRaycaster, UIBehaviour)

namespace {
// The list holds plain pointers in the order of enabling, so OnDisable must remove each one before
// its raycaster goes away.
std::vector<GraphicRaycaster*>& Active() {
    static std::vector<GraphicRaycaster*> list;
    return list;
}

// Visits the graphics below `t` in drawing order (parents before children, siblings in order).
void Collect(Transform* t, std::vector<Graphic*>& out) {
    // An inactive object ends the walk for its whole subtree.
    if (!t->GetGameObject().ActiveInHierarchy()) return;
    for (auto& g : t->GetGameObject().GetComponents<Graphic>())
        if (g->IsActiveAndEnabled()) out.push_back(g.Get());
    for (Transform* child : t->Children()) Collect(child, out);
}
}  // namespace

const std::vector<GraphicRaycaster*>& GraphicRaycaster::ActiveRaycasters() { return Active(); }

void GraphicRaycaster::OnEnable() {
    UIBehaviour::OnEnable();
    Active().push_back(this);
}

void GraphicRaycaster::OnDisable() {
    UIBehaviour::OnDisable();
    auto& list = Active();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

Canvas* GraphicRaycaster::OwnCanvas() const { return HasGameObject() ? GetGameObject().GetComponent<Canvas>().Get() : nullptr; }

Camera* GraphicRaycaster::EventCamera() const {
    Canvas* canvas = OwnCanvas();
    return canvas ? canvas->EventCamera() : nullptr;
}

void GraphicRaycaster::Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) const {
    Canvas* canvas = OwnCanvas();
    // A raycaster on a nested canvas reports nothing, because the root's walk already collects
    // those graphics and they would be hit twice.
    if (!canvas || !canvas->IsActiveAndEnabled() || !canvas->IsRootCanvas()) return;
    Camera* cam = EventCamera();
    std::vector<Graphic*> drawn;
    Collect(&canvas->GetTransform(), drawn);
    std::vector<RaycastResult> hits;
    // The depth is the place in the full drawing list, counting graphics that are not raycast
    // targets, so it compares graphics of this canvas only.
    for (size_t depth = 0; depth < drawn.size(); ++depth) {
        Graphic* g = drawn[depth];
        if (!g->GetRaycastTarget()) continue;
        RectTransform* rt = g->GetRectTransform();
        if (!rt || !RectTransformUtility::RectangleContainsScreenPoint(*rt, eventData.position, cam)) continue;
        if (m_IgnoreReversedGraphics) {
            // A graphic seen from behind is not hit.
            Vector3 forward = cam ? cam->GetTransform().GetRotation() * Vector3{0, 0, 1} : Vector3{0, 0, 1};
            // Without a camera, a graphic turned 180 degrees about y gives a dot product of -1 and
            // is skipped; one seen exactly edge-on gives about 0.
            if (Vector3::Dot(forward, rt->GetRotation() * Vector3{0, 0, 1}) <= 0) continue;
        }
        if (!g->Raycast(eventData.position, cam)) continue;
        RaycastResult r;
        r.gameObject = Ref<GameObject>(&g->GetGameObject());
        r.eventCamera = cam;
        r.depth = static_cast<int>(depth);
        r.sortingOrder = canvas->GetSortingOrder();
        RectTransformUtility::ScreenPointToWorldPointInRectangle(*rt, eventData.position, cam, r.worldPosition);
        hits.push_back(r);
    }
    // Depths are unique within the list, so the unstable sort still gives one fixed order.
    std::sort(hits.begin(), hits.end(), [](const RaycastResult& a, const RaycastResult& b) { return a.depth > b.depth; });
    results.insert(results.end(), hits.begin(), hits.end());
}

void GraphicRaycaster::Fields(FieldVisitor& v) {
    UIBehaviour::Fields(v);
    v.Field("m_IgnoreReversedGraphics", m_IgnoreReversedGraphics);
}

}  // namespace Engine
