/*
 * Turns pointer positions into hover, press, release and click calls on UI objects. Each pointer
 * id has its own PointerEventData that lasts between calls, which is how a release finds its
 * press. Down, move and up all go through Update, which raycasts and settles enter and exit before
 * any press or release is handled. The enabled systems form a list whose last entry is the current
 * one, so disabling it hands over to the one enabled before.
 */
#include "engine/ui/EventSystem.h"

#include "engine/render/Camera.h"
#include "engine/runtime/Time.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerEnterHandler.h"
#include "engine/ui/IPointerExitHandler.h"
#include "engine/ui/IPointerUpHandler.h"

#include <algorithm>

namespace Engine {

QX_REGISTER_TYPE(EventSystem, ScriptComponent)

namespace {
std::vector<EventSystem*>& Enabled() {
    static std::vector<EventSystem*> list;
    return list;
}

GameObject* ParentObject(GameObject* g) {
    Transform* p = g->GetTransform().GetParent();
    return p ? &p->GetGameObject() : nullptr;
}

bool IsAncestorOrSelf(GameObject* ancestor, GameObject* g) {
    for (; g; g = ParentObject(g))
        if (g == ancestor) return true;
    return false;
}
}  // namespace

EventSystem* EventSystem::Current() { return Enabled().empty() ? nullptr : Enabled().back(); }

void EventSystem::OnEnable() { Enabled().push_back(this); }

void EventSystem::OnDisable() {
    auto& list = Enabled();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

void EventSystem::RaycastAll(const PointerEventData& data, std::vector<RaycastResult>& results) const {
    // Cleared once here, as the raycasters share this one list.
    results.clear();
    auto raycasters = GraphicRaycaster::ActiveRaycasters();
    for (GraphicRaycaster* r : raycasters) r->Raycast(data, results);
    // Results without a camera come first, then those whose camera has the greater depth. Under
    // the same camera, sorting order 5 precedes 2, and equal orders are settled by graphic depth.
    // Full ties keep the order in which the raycasters reported them.
    std::stable_sort(results.begin(), results.end(), [](const RaycastResult& a, const RaycastResult& b) {
        if ((a.eventCamera == nullptr) != (b.eventCamera == nullptr)) return a.eventCamera == nullptr;
        if (a.eventCamera && b.eventCamera && a.eventCamera != b.eventCamera) return a.eventCamera->GetDepth() > b.eventCamera->GetDepth();
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
        return a.depth > b.depth;
    });
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    // Uses find so that asking about an unknown pointer answers false without creating a record.
    auto it = m_Pointers.find(pointerId);
    return it != m_Pointers.end() && it->second.pointerEnter;
}

PointerEventData& EventSystem::Pointer(int id) {
    // Creates the record on first use. References into a std::map stay valid when other pointers
    // are added.
    auto& p = m_Pointers[id];
    p.pointerId = id;
    return p;
}

void EventSystem::Update(PointerEventData& data, Vector2 position) {
    // Must precede the new position: moving from (100, 50) to (110, 45) gives (10, -5).
    data.delta = position - data.position;
    data.position = position;
    data.used = false;
    std::vector<RaycastResult> results;
    RaycastAll(data, results);
    data.pointerCurrentRaycast = results.empty() ? RaycastResult{} : results.front();
    EnterExit(data, data.pointerCurrentRaycast.gameObject.Get());
}

void EventSystem::EnterExit(PointerEventData& data, GameObject* newEnter) {
    GameObject* old = data.pointerEnter.Get();
    if (old == newEnter) return;
    // Objects above both keep the pointer: only the branches that changed hear of it.
    GameObject* common = nullptr;
    // Finds the nearest shared ancestor. Moving between two sibling buttons in a panel exits one
    // and enters the other, and the panel hears nothing. With no shared ancestor, or no new
    // object, the whole old branch is exited.
    for (GameObject* g = old; g && newEnter; g = ParentObject(g))
        if (IsAncestorOrSelf(g, newEnter)) {
            common = g;
            break;
        }
    // Runs from the innermost object outwards. During these calls pointerEnter still names the old
    // object; it changes before the enter calls.
    for (GameObject* g = old; g && g != common; g = ParentObject(g)) Execute<IPointerExitHandler>(g, data, &IPointerExitHandler::OnPointerExit);
    data.pointerEnter = newEnter ? Ref<GameObject>(newEnter) : Ref<GameObject>();
    data.enterEventCamera = data.pointerCurrentRaycast.eventCamera;
    for (GameObject* g = newEnter; g && g != common; g = ParentObject(g)) Execute<IPointerEnterHandler>(g, data, &IPointerEnterHandler::OnPointerEnter);
}

void EventSystem::PointerDown(Vector2 position, int pointerId) {
    PointerEventData& data = Pointer(pointerId);
    // Set before Update so that a press reports zero delta, however far the pointer jumped.
    data.position = position;
    Update(data, position);
    data.pressPosition = position;
    data.pointerPressRaycast = data.pointerCurrentRaycast;
    data.pressEventCamera = data.pointerCurrentRaycast.eventCamera;
    data.eligibleForClick = true;
    GameObject* hit = data.pointerCurrentRaycast.gameObject.Get();
    GameObject* press = ExecuteHierarchy<IPointerDownHandler>(hit, data, &IPointerDownHandler::OnPointerDown);
    // An object that handles clicks but not presses still becomes the press target, otherwise it
    // could not be clicked.
    if (!press) press = GetEventHandler<IPointerClickHandler>(hit);
    float now = static_cast<float>(Time::UnscaledTime());
    if (press && press == data.pointerPress.Get() && now - data.clickTime < 0.3f) ++data.clickCount;
    else data.clickCount = 1;
    data.clickTime = now;
    data.pointerPress = press ? Ref<GameObject>(press) : Ref<GameObject>();
    // Keeps the graphic actually hit, such as a label, while pointerPress names the object that
    // handles it.
    data.rawPointerPress = hit ? Ref<GameObject>(hit) : Ref<GameObject>();
    // Pressing where nothing handles the press clears the selection.
    m_Selected = data.pointerPress;
}

void EventSystem::PointerMove(Vector2 position, int pointerId) { Update(Pointer(pointerId), position); }

void EventSystem::PointerUp(Vector2 position, int pointerId) {
    PointerEventData& data = Pointer(pointerId);
    Update(data, position);
    GameObject* press = data.pointerPress.Get();
    // The release goes to the object that was pressed, even when the pointer has since left it.
    // Execute ignores a null target.
    Execute<IPointerUpHandler>(press, data, &IPointerUpHandler::OnPointerUp);
    GameObject* clickHandler = GetEventHandler<IPointerClickHandler>(data.pointerCurrentRaycast.gameObject.Get());
    // Both ends are resolved to handlers before comparing, so pressing a button's label and
    // releasing on its background is a click. Releasing over a different handler is not.
    if (press && press == clickHandler && data.eligibleForClick) Execute<IPointerClickHandler>(press, data, &IPointerClickHandler::OnPointerClick);
    // The press state is cleared after the calls, so the handlers above can still read it.
    data.eligibleForClick = false;
    data.pointerPress = nullptr;
    data.rawPointerPress = nullptr;
}

void EventSystem::Click(Vector2 position, int pointerId) {
    PointerDown(position, pointerId);
    PointerUp(position, pointerId);
}

}  // namespace Engine
