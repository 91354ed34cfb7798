/*
 * Holds an on/off state and keeps the graphic, the group and the listeners in step with it. Clicks
 * and setters all go through Set, where the group switches the other toggles off before this
 * toggle's own event fires. The toggle joins its group's list when enabled and leaves it when
 * disabled.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/ToggleGroup.h"

#include <algorithm>

namespace Engine {

QX_REGISTER_TYPE(Toggle, Selectable)

void Toggle::Set(bool on, bool notify) {
    // Setting the value it already has fires no event and leaves the group alone.
    if (m_IsOn == on) return;
    m_IsOn = on;
    if (m_Group && IsActive() && on) m_Group->NotifyToggleOn(this, notify);
    ShowGraphic();
    if (notify) m_OnValueChanged.Invoke(m_IsOn);
}

void Toggle::ShowGraphic() {
    if (m_Graphic) m_Graphic->SetTint({1, 1, 1, m_IsOn ? 1.0f : 0.0f});
}

void Toggle::SetGroup(Ref<ToggleGroup> group) {
    if (m_Group) m_Group->UnregisterToggle(this);
    m_Group = std::move(group);
    if (m_Group && IsActive()) {
        m_Group->RegisterToggle(this);
        if (m_IsOn) m_Group->NotifyToggleOn(this);
    }
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (!IsActive() || !IsInteractable()) return;
    // The one toggle that is on in a group that needs one stays on.
    if (m_IsOn && m_Group && !m_Group->GetAllowSwitchOff()) return;
    SetIsOn(!m_IsOn);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    if (m_Group) {
        m_Group->RegisterToggle(this);
        // Silent, unlike the same step in SetGroup: the other toggles go off without firing their
        // events.
        if (m_IsOn) m_Group->NotifyToggleOn(this, false);
    }
    ShowGraphic();
}

void Toggle::OnDisable() {
    Selectable::OnDisable();
    if (m_Group) m_Group->UnregisterToggle(this);
}

void Toggle::Fields(FieldVisitor& v) {
    Selectable::Fields(v);
    v.Field("m_IsOn", m_IsOn);
    v.Field("graphic", m_Graphic);
    v.Field("m_Group", m_Group);
    v.Field("onValueChanged", m_OnValueChanged);
}

}  // namespace Engine
