#pragma once
// Button: a click on it, while it is active and interactable, fires onClick.
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace Engine {

class Button : public Selectable, public IPointerClickHandler {
    QX_OBJECT("Button")
public:
    UIEvent<>& OnClick() { return m_OnClick; }
    void OnPointerClick(PointerEventData& eventData) override;
    void Fields(FieldVisitor& v) override;

private:
    UIEvent<> m_OnClick;
};

}  // namespace Engine
