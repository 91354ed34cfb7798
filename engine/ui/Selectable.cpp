/*
 * Turns pointer events and flags into one tint on the target graphic. Event handlers and setters
 * only record a flag and then call ApplyState, which derives the state afresh through
 * CurrentSelectionState and applies the matching colour. No state is stored, so a new input to it
 * must be followed by ApplyState or the tint goes stale.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace Engine {

QX_REGISTER_TYPE(Selectable, UIBehaviour)

namespace {
struct SelectableEnumNames {
    SelectableEnumNames() {
        // The name must equal the one given to QX_ENUM_NAME in Selectable.h, and the numbers must
        // equal the enum's values.
        TypeRegistry::Get().RegisterEnum("Selectable.Transition", {{"None", 0}, {"ColorTint", 1}, {"SpriteSwap", 2}, {"Animation", 3}});
    }
} g_SelectableEnumNames;
}  // namespace

void ColorBlock::Fields(FieldVisitor& v) {
    v.Field("m_NormalColor", normalColor);
    v.Field("m_HighlightedColor", highlightedColor);
    v.Field("m_PressedColor", pressedColor);
    v.Field("m_SelectedColor", selectedColor);
    v.Field("m_DisabledColor", disabledColor);
    v.Field("m_ColorMultiplier", colorMultiplier);
    v.Field("m_FadeDuration", fadeDuration);
}

void Selectable::SetInteractable(bool v) {
    if (m_Interactable == v) return;
    m_Interactable = v;
    // Dropping the press keeps the control from coming back pressed when it is made interactable
    // again; hover is kept.
    if (!v) m_Pressed = false;
    ApplyState();
}

// HasGameObject comes before GetTransform, so a detached control simply counts as
// non-interactable.
bool Selectable::IsInteractable() const { return m_Interactable && HasGameObject() && CanvasGroup::InheritedInteractable(&GetTransform()); }

// The order is the priority: disabled beats pressed, and pressed beats hover.
Selectable::SelectionState Selectable::CurrentSelectionState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (m_Pressed) return SelectionState::Pressed;
    if (m_Hovered) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::ApplyState() {
    if (!m_TargetGraphic || m_Transition != Transition::ColorTint) {
        // White removes a tint left from an earlier ColorTint transition.
        if (m_TargetGraphic) m_TargetGraphic->SetTint(Color::white());
        return;
    }
    Color c;
    switch (CurrentSelectionState()) {
        case SelectionState::Normal: c = m_Colors.normalColor; break;
        case SelectionState::Highlighted: c = m_Colors.highlightedColor; break;
        case SelectionState::Pressed: c = m_Colors.pressedColor; break;
        case SelectionState::Selected: c = m_Colors.selectedColor; break;
        case SelectionState::Disabled: c = m_Colors.disabledColor; break;
    }
    float m = m_Colors.colorMultiplier;
    // The multiplier scales alpha too: a normal colour of 1 with multiplier 0.5 gives half
    // opacity.
    m_TargetGraphic->SetTint({c.r * m, c.g * m, c.b * m, c.a * m});
}

void Selectable::Awake() {
    if (!m_TargetGraphic && HasGameObject()) m_TargetGraphic = GetGameObject().GetComponent<Graphic>();
}

void Selectable::OnEnable() {
    UIBehaviour::OnEnable();
    ApplyState();
}

void Selectable::OnDisable() {
    UIBehaviour::OnDisable();
    // A disabled control forgets the pointer, so enabling it starts from Normal or Disabled.
    m_Pressed = m_Hovered = false;
    if (m_TargetGraphic) m_TargetGraphic->SetTint(Color::white());
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (!IsInteractable()) return;
    m_Pressed = true;
    ApplyState();
}
void Selectable::OnPointerUp(PointerEventData&) {
    // Release is accepted even when non-interactable, so a press cannot stay stuck.
    m_Pressed = false;
    ApplyState();
}
void Selectable::OnPointerEnter(PointerEventData&) {
    m_Hovered = true;
    ApplyState();
}
void Selectable::OnPointerExit(PointerEventData&) {
    m_Hovered = false;
    ApplyState();
}

void Selectable::Fields(FieldVisitor& v) {
    UIBehaviour::Fields(v);
    v.Field("m_Interactable", m_Interactable);
    v.Field("m_TargetGraphic", m_TargetGraphic);
    v.Field("m_Transition", m_Transition);
    v.Field("m_Colors", m_Colors);
}

}  // namespace Engine
