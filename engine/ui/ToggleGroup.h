#pragma once
// ToggleGroup: at most one of its toggles is on; with allowSwitchOff unset, the
// one that is on cannot be switched off by a click.
#include "engine/ui/UIBehaviour.h"

#include <vector>

namespace Engine {

class Toggle;

class ToggleGroup : public UIBehaviour {
    QX_OBJECT("ToggleGroup")
public:
    bool GetAllowSwitchOff() const { return m_AllowSwitchOff; }
    void SetAllowSwitchOff(bool v) { m_AllowSwitchOff = v; }
    void RegisterToggle(Toggle* toggle);
    void UnregisterToggle(Toggle* toggle);
    // Switches every other toggle of the group off.
    void NotifyToggleOn(Toggle* toggle, bool sendCallback = true);
    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    void SetAllTogglesOff(bool sendCallback = true);
    void Fields(FieldVisitor& v) override;

private:
    bool m_AllowSwitchOff = false;
    std::vector<Toggle*> m_Toggles;
};

}  // namespace Engine
