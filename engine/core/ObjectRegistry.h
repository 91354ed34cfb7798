#pragma once
// The owner of every engine object. Destroyed objects wait in a graveyard until
// the end of the frame, so a handler still running on one never touches freed memory.
#include "engine/core/Object.h"

#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

namespace Engine {

class ObjectRegistry {
public:
    static ObjectRegistry& Get();

    void Register(const std::shared_ptr<Object>& object);
    void DestroyNow(Object* object);
    void ScheduleDestroy(const Ref<Object>& object, double when);
    // Runs the destroys whose time has come (called by the frame loop at the end of a frame).
    void RunScheduledDestroys(double now);
    // Frees destroyed objects no code can still be running on.
    void PurgeGraveyard();
    // Destroys everything (player shutdown, tests).
    void DestroyAll();

    std::vector<std::shared_ptr<Object>> LiveObjects() const;
    size_t LiveCount() const { return m_Live.size(); }
    std::shared_ptr<Object> Find(int instanceId) const;
    int NextInstanceId() { return ++m_NextId; }

private:
    struct Scheduled {
        Ref<Object> object;
        double when;
    };
    std::unordered_map<int, std::shared_ptr<Object>> m_Live;
    std::vector<std::shared_ptr<Object>> m_Graveyard;
    std::vector<std::shared_ptr<Object>> m_GraveyardSpare;  // the batch being freed
    bool m_Purging = false;
    std::vector<Scheduled> m_Scheduled;
    int m_NextId = 0;
};

}  // namespace Engine
