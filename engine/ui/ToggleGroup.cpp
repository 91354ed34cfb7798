/*
 * Keeps the list of enabled toggles and turns the others off when one goes on. The toggles call in
 * to register and to report; the group answers through Toggle::Set(false), which never reports
 * back, so the calls do not recurse.
 */
#include "engine/ui/ToggleGroup.h"

#include "engine/ui/Toggle.h"

#include <algorithm>

namespace Engine {

QX_REGISTER_TYPE(ToggleGroup, UIBehaviour)

void ToggleGroup::RegisterToggle(Toggle* t) {
    if (std::find(m_Toggles.begin(), m_Toggles.end(), t) == m_Toggles.end()) m_Toggles.push_back(t);
}

void ToggleGroup::UnregisterToggle(Toggle* t) { m_Toggles.erase(std::remove(m_Toggles.begin(), m_Toggles.end(), t), m_Toggles.end()); }

void ToggleGroup::NotifyToggleOn(Toggle* on, bool sendCallback) {
    // Works on a copy, because a listener run by Set may register or unregister toggles and so
    // invalidate iterators into m_Toggles.
    auto toggles = m_Toggles;
    for (Toggle* t : toggles)
        if (t != on && t->GetIsOn()) t->Set(false, sendCallback);
}

bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(m_Toggles.begin(), m_Toggles.end(), [](Toggle* t) { return t->GetIsOn(); });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (Toggle* t : m_Toggles)
        if (t->GetIsOn()) out.push_back(t);
    return out;
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
    auto toggles = m_Toggles;
    // Ignores m_AllowSwitchOff, which only restricts clicks.
    for (Toggle* t : toggles) t->Set(false, sendCallback);
}

void ToggleGroup::Fields(FieldVisitor& v) {
    UIBehaviour::Fields(v);
    v.Field("m_AllowSwitchOff", m_AllowSwitchOff);
}

}  // namespace Engine
