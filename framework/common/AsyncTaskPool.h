#pragma once
// Runs asynchronous tasks in first-in-first-out order with at most maxNum in flight,
// as routines on a host component. The owner polls IsClear() and then asks
// HasFailedTasks(). If the host is destroyed or deactivated its routines stop, and the
// pool then never becomes clear.
#include "framework/common/AsyncTask.h"

#include "engine/core/Ref.h"
#include "engine/runtime/Coroutine.h"
#include "engine/runtime/Routine.h"
#include "engine/scene/ScriptComponent.h"

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <vector>

namespace QXGame {

class AsyncTaskPool {
public:
    AsyncTaskPool(Engine::Ref<Engine::ScriptComponent> coObj, int maxNum, std::vector<std::shared_ptr<AsyncTask>> taskList = {});
    // Stops the task routines still in flight, so none resumes into a dead pool.
    ~AsyncTaskPool();
    AsyncTaskPool(const AsyncTaskPool&) = delete;
    AsyncTaskPool& operator=(const AsyncTaskPool&) = delete;

    void StartAllTasks();
    void AddTask(std::shared_ptr<AsyncTask> task);
    bool IsClear() const { return tasks.empty() && curNum == 0; }
    bool HasFailedTasks() const { return !failedTasks.empty(); }

private:
    bool CanStartOne() const { return curNum < maxNum && !tasks.empty(); }
    void StartOneTask();
    Engine::Routine TaskRoutine(std::shared_ptr<AsyncTask> task, uint64_t id);

    int curNum = 0;
    int maxNum = 0;
    std::deque<std::shared_ptr<AsyncTask>> tasks;
    std::vector<std::shared_ptr<AsyncTask>> failedTasks;
    Engine::Ref<Engine::ScriptComponent> corotinueObj;
    std::map<uint64_t, std::shared_ptr<Engine::Coroutine>> m_InFlight;
    uint64_t m_NextId = 0;
};

}  // namespace QXGame
