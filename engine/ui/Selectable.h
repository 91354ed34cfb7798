/*
 * Holds the settings and pointer flags from which a control's appearance is computed. The setters
 * for graphic, transition and colours store their value and call ApplyState at once, and the
 * canvas group and animation callbacks do the same, because they can change the result without
 * passing through a setter. Derived controls reach the settings directly but not the press and
 * hover flags, which change through the pointer handlers, SetInteractable and OnDisable.
 */
#pragma once
// Selectable: the base of the controls. It tracks hover and press, and with the
// colour-tint transition tints its target graphic by state; canvas groups above it
// can make it non-interactable.
#include "engine/core/FieldVisitor.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerEnterHandler.h"
#include "engine/ui/IPointerExitHandler.h"
#include "engine/ui/IPointerUpHandler.h"
#include "engine/ui/UIBehaviour.h"

namespace Engine {

// One colour per SelectionState. The defaults are 8-bit values divided by 255: 245 gives
// 0.9607843, 200 gives 0.7843137 and the disabled alpha of 128 gives 0.5019608.
struct ColorBlock {
    Color normalColor = Color::white();
    Color highlightedColor{0.9607843f, 0.9607843f, 0.9607843f, 1};
    Color pressedColor{0.7843137f, 0.7843137f, 0.7843137f, 1};
    Color selectedColor{0.9607843f, 0.9607843f, 0.9607843f, 1};
    Color disabledColor{0.7843137f, 0.7843137f, 0.7843137f, 0.5019608f};
    // Applied to all four channels of the chosen colour, alpha included.
    float colorMultiplier = 1;
    float fadeDuration = 0.1f;
    void Fields(FieldVisitor& v);
};

class Selectable : public UIBehaviour, public IPointerDownHandler, public IPointerUpHandler, public IPointerEnterHandler, public IPointerExitHandler {
    QX_OBJECT("Selectable")
public:
    enum class Transition { None = 0, ColorTint = 1, SpriteSwap = 2, Animation = 3 };
    enum class SelectionState { Normal = 0, Highlighted = 1, Pressed = 2, Selected = 3, Disabled = 4 };

    // The control's own flag alone; IsInteractable also takes the canvas groups into account.
    bool GetInteractable() const { return m_Interactable; }
    void SetInteractable(bool v);
    // Its own flag and every canvas group above it agree.
    bool IsInteractable() const;
    Ref<Graphic> GetTargetGraphic() const { return m_TargetGraphic; }
    void SetTargetGraphic(Ref<Graphic> g) { m_TargetGraphic = std::move(g); ApplyState(); }
    Transition GetTransition() const { return m_Transition; }
    void SetTransition(Transition t) { m_Transition = t; ApplyState(); }
    const ColorBlock& GetColors() const { return m_Colors; }
    void SetColors(const ColorBlock& c) { m_Colors = c; ApplyState(); }
    SelectionState CurrentSelectionState() const;

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;

    void Fields(FieldVisitor& v) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnCanvasGroupChanged() override { ApplyState(); }
    void OnDidApplyAnimationProperties() override { ApplyState(); }
    void ApplyState();

    bool m_Interactable = true;
    Ref<Graphic> m_TargetGraphic;
    Transition m_Transition = Transition::ColorTint;
    ColorBlock m_Colors;

private:
    // Both flags can be set at once; CurrentSelectionState lets the press win.
    bool m_Pressed = false;
    bool m_Hovered = false;
};

}  // namespace Engine

QX_ENUM_NAME(Engine::Selectable::Transition, "Selectable.Transition")
