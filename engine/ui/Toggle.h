#pragma once
// Toggle: an on/off control; a click flips it and fires onValueChanged. Its
// graphic (the check mark) is shown only while it is on.
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace Engine {

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
    QX_OBJECT("Toggle")
public:
    bool GetIsOn() const { return m_IsOn; }
    void SetIsOn(bool on) { Set(on, true); }
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }
    Ref<Graphic> GetGraphic() const { return m_Graphic; }
    void SetGraphic(Ref<Graphic> g) { m_Graphic = std::move(g); ShowGraphic(); }
    Ref<ToggleGroup> GetGroup() const { return m_Group; }
    void SetGroup(Ref<ToggleGroup> group);
    UIEvent<bool>& OnValueChanged() { return m_OnValueChanged; }

    void OnPointerClick(PointerEventData& eventData) override;
    void Fields(FieldVisitor& v) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class ToggleGroup;
    void Set(bool on, bool notify);
    void ShowGraphic();

    bool m_IsOn = true;
    Ref<Graphic> m_Graphic;
    Ref<ToggleGroup> m_Group;
    UIEvent<bool> m_OnValueChanged;
};

}  // namespace Engine
