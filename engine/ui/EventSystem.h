#pragma once
// EventSystem: the one active event system of the scene; it routes pointer input to
// the UI (see PointerInput in engine/ui).
#include "engine/scene/ScriptComponent.h"

namespace Engine {

class EventSystem : public ScriptComponent {
    QX_OBJECT("EventSystem")
public:
    // The most recently enabled event system, or null.
    static EventSystem* Current();
    // The object that received the last pointer press.
    Ref<GameObject> GetCurrentSelectedGameObject() const { return m_Selected; }
    void SetSelectedGameObject(Ref<GameObject> go) { m_Selected = std::move(go); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Ref<GameObject> m_Selected;
};

}  // namespace Engine
