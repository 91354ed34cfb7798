#include "engine/core/ObjectRegistry.h"

#include <algorithm>

namespace Engine {

ObjectRegistry& ObjectRegistry::Get() {
    static ObjectRegistry* registry = new ObjectRegistry;  // never destroyed: a Player kept in a static may outlive it at exit
    return *registry;
}

void ObjectRegistry::Register(const std::shared_ptr<Object>& object) { m_Live.emplace(object->GetInstanceID(), object); }

void ObjectRegistry::DestroyNow(Object* object) {
    if (!object || object->m_Destroyed) return;
    object->m_Destroyed = true;
    auto it = m_Live.find(object->GetInstanceID());
    std::shared_ptr<Object> keep;
    if (it != m_Live.end()) {
        keep = it->second;
        m_Live.erase(it);
    }
    object->OnNativeDestroy();
    if (keep) m_Graveyard.push_back(std::move(keep));
}

void ObjectRegistry::ScheduleDestroy(const Ref<Object>& object, double when) { m_Scheduled.push_back({object, when}); }

void ObjectRegistry::RunScheduledDestroys(double now) {
    if (m_Scheduled.empty()) return;
    std::vector<Scheduled> due;
    auto keep = std::partition(m_Scheduled.begin(), m_Scheduled.end(), [&](const Scheduled& s) { return s.when > now; });
    due.assign(std::make_move_iterator(keep), std::make_move_iterator(m_Scheduled.end()));
    m_Scheduled.erase(keep, m_Scheduled.end());
    for (auto& s : due)
        if (Object* o = s.object.Get()) DestroyNow(o);
}

void ObjectRegistry::PurgeGraveyard() {
    // Freeing one object may drop the last owner of another; loop until quiet.
    // The spare keeps its capacity, so a frame that destroys many objects does not grow
    // the list from nothing. A purge from a destructor leaves the rest to the running one.
    if (m_Purging) return;
    m_Purging = true;
    while (!m_Graveyard.empty()) {
        m_Graveyard.swap(m_GraveyardSpare);
        m_GraveyardSpare.clear();
    }
    m_Purging = false;
}

void ObjectRegistry::DestroyAll() {
    m_Scheduled.clear();
    while (!m_Live.empty()) {
        std::vector<std::shared_ptr<Object>> all;
        all.reserve(m_Live.size());
        for (auto& [id, o] : m_Live) all.push_back(o);
        std::sort(all.begin(), all.end(), [](auto& a, auto& b) { return a->GetInstanceID() > b->GetInstanceID(); });
        for (auto& o : all) DestroyNow(o.get());
    }
    PurgeGraveyard();
}

std::vector<std::shared_ptr<Object>> ObjectRegistry::LiveObjects() const {
    std::vector<std::shared_ptr<Object>> out;
    out.reserve(m_Live.size());
    for (auto& [id, o] : m_Live) out.push_back(o);
    std::sort(out.begin(), out.end(), [](auto& a, auto& b) { return a->GetInstanceID() < b->GetInstanceID(); });
    return out;
}

std::shared_ptr<Object> ObjectRegistry::Find(int instanceId) const {
    auto it = m_Live.find(instanceId);
    return it == m_Live.end() ? nullptr : it->second;
}

}  // namespace Engine
