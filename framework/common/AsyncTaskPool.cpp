/*
 * Queues tasks and runs each inside a wrapper routine on the host. A wrapper that ends frees its
 * slot and starts the next waiting task, so the queue drains without further calls once the first
 * tasks are started.
 */
#include "framework/common/AsyncTaskPool.h"

#include "engine/core/Debug.h"

namespace QXGame {

AsyncTaskPool::AsyncTaskPool(Engine::Ref<Engine::ScriptComponent> coObj, int maxNum, std::vector<std::shared_ptr<AsyncTask>> taskList)
    : maxNum(maxNum), corotinueObj(std::move(coObj)) {
    for (auto& t : taskList) tasks.push_back(std::move(t));
}

AsyncTaskPool::~AsyncTaskPool() {
    for (auto& [id, handle] : m_InFlight) Engine::CoroutineRunner::Get().Stop(handle);
}

void AsyncTaskPool::StartAllTasks() {
    while (CanStartOne()) StartOneTask();
}

void AsyncTaskPool::AddTask(std::shared_ptr<AsyncTask> task) {
    tasks.push_back(std::move(task));
    if (CanStartOne()) StartOneTask();
}

void AsyncTaskPool::StartOneTask() {
    std::shared_ptr<AsyncTask> task = std::move(tasks.front());
    tasks.pop_front();
    // Counted before the routine's first step, which may already end the task.
    ++curNum;
    Engine::ScriptComponent* host = corotinueObj.Get();
    if (!host) {
        Engine::Debug::LogError("AsyncTaskPool: the host of the task routines is destroyed; the task does not run.");
        // The task has left the queue and its count stays raised, which keeps IsClear() false and
        // lets the loop in StartAllTasks end.
        return;
    }
    uint64_t id = ++m_NextId;
    auto handle = host->StartCoroutine(TaskRoutine(std::move(task), id));
    // A routine that ended inside StartCoroutine has already run its erase, so storing its handle
    // would leave an entry nobody removes.
    if (handle && !handle->IsDone()) m_InFlight.emplace(id, std::move(handle));
}

Engine::Routine AsyncTaskPool::TaskRoutine(std::shared_ptr<AsyncTask> task, uint64_t id) {
    // Shared with the callback, which the task may keep longer than this routine lives.
    auto succeeded = std::make_shared<bool>(false);
    std::shared_ptr<Engine::IEnumerator> work = task->Execute([succeeded](bool ok) { *succeeded = ok; });
    if (work) co_yield work;
    m_InFlight.erase(id);
    if (!*succeeded) failedTasks.push_back(task);
    // The slot must be free before CanStartOne() looks at it; with maxNum = 1 the next task would
    // otherwise never start.
    --curNum;
    if (CanStartOne()) StartOneTask();
}

}  // namespace QXGame
