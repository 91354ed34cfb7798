#pragma once
// EventSystem: routes pointer input to the UI. The platform (the player, tests)
// reports presses, moves and releases in screen pixels; each goes to the topmost
// graphic under the point (overlay canvases above camera canvases, then higher
// sorting order, then drawn later) and from there to the nearest object at or
// above it that handles that event. A click is a press and a release on the same
// click handler.
#include "engine/scene/GameObject.h"
#include "engine/scene/ScriptComponent.h"
#include "engine/ui/PointerEventData.h"

#include <map>
#include <vector>

namespace Engine {

class EventSystem : public ScriptComponent {
    QX_OBJECT("EventSystem")
public:
    // The most recently enabled event system, or null.
    static EventSystem* Current();
    Ref<GameObject> GetCurrentSelectedGameObject() const { return m_Selected; }
    void SetSelectedGameObject(Ref<GameObject> go) { m_Selected = std::move(go); }

    void RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& results) const;
    // True when the pointer's last position was over a UI object.
    bool IsPointerOverGameObject(int pointerId = 0) const;

    void PointerDown(Vector2 screenPosition, int pointerId = 0);
    void PointerMove(Vector2 screenPosition, int pointerId = 0);
    void PointerUp(Vector2 screenPosition, int pointerId = 0);
    // A press and release at one point.
    void Click(Vector2 screenPosition, int pointerId = 0);

    // The nearest object at or above `go` with an enabled handler of type H.
    template <class H>
    static GameObject* GetEventHandler(GameObject* go) {
        for (GameObject* g = go; g; g = g->GetTransform().GetParent() ? &g->GetTransform().GetParent()->GetGameObject() : nullptr)
            if (!Handlers<H>(*g).empty()) return g;
        return nullptr;
    }
    // Calls every enabled handler of type H on `go`; false when there was none.
    template <class H>
    static bool Execute(GameObject* go, PointerEventData& data, void (H::*method)(PointerEventData&)) {
        if (!go) return false;
        auto handlers = Handlers<H>(*go);
        for (H* h : handlers) (h->*method)(data);
        return !handlers.empty();
    }
    // Execute on the nearest handler at or above `go`; returns the object that handled it.
    template <class H>
    static GameObject* ExecuteHierarchy(GameObject* go, PointerEventData& data, void (H::*method)(PointerEventData&)) {
        GameObject* target = GetEventHandler<H>(go);
        Execute<H>(target, data, method);
        return target;
    }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    template <class H>
    static std::vector<H*> Handlers(const GameObject& go) {
        std::vector<H*> out;
        if (!go.ActiveInHierarchy()) return out;
        for (Component* c : go.Components()) {
            auto* h = dynamic_cast<H*>(c);
            if (!h) continue;
            if (auto* b = dynamic_cast<Behaviour*>(c); b && !b->IsActiveAndEnabled()) continue;
            out.push_back(h);
        }
        return out;
    }
    PointerEventData& Pointer(int id);
    void Update(PointerEventData& data, Vector2 position);
    void EnterExit(PointerEventData& data, GameObject* newEnter);

    Ref<GameObject> m_Selected;
    std::map<int, PointerEventData> m_Pointers;
};

}  // namespace Engine
