/*
 * Fires the click event, ignoring clicks while inactive or not interactable, and visits m_OnClick
 * after the base fields.
 */
#include "engine/ui/Button.h"

namespace Engine {

QX_REGISTER_TYPE(Button, Selectable)

void Button::OnPointerClick(PointerEventData&) {
    if (!IsActive() || !IsInteractable()) return;
    m_OnClick.Invoke();
}

void Button::Fields(FieldVisitor& v) {
    Selectable::Fields(v);
    v.Field("m_OnClick", m_OnClick);
}

}  // namespace Engine
