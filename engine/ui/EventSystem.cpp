#include "engine/ui/EventSystem.h"

#include "engine/scene/GameObject.h"

#include <algorithm>
#include <vector>

namespace Engine {

QX_REGISTER_TYPE(EventSystem, ScriptComponent)

namespace {
std::vector<EventSystem*>& Enabled() {
    static std::vector<EventSystem*> list;
    return list;
}
}  // namespace

EventSystem* EventSystem::Current() { return Enabled().empty() ? nullptr : Enabled().back(); }

void EventSystem::OnEnable() { Enabled().push_back(this); }

void EventSystem::OnDisable() {
    auto& list = Enabled();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

}  // namespace Engine
