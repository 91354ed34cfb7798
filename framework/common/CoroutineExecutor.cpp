#include "framework/common/CoroutineExecutor.h"

#include <algorithm>
#include <utility>

namespace QXGame::Common {

int64_t CoroutineExecutor::StartCoroutine(std::shared_ptr<Engine::IEnumerator> item) {
    if (!item) return -1;
    ++coroutineID;
    std::shared_ptr<NewCoroutine> routine = corotinePool.GetClass();
    routine->Init(std::move(item), coroutineID, nullptr);
    list.push_back(std::move(routine));
    isNeedProcess = true;
    return coroutineID;
}

int64_t CoroutineExecutor::StartCoroutine(Engine::Routine&& routine) {
    return StartCoroutine(std::make_shared<Engine::Routine>(std::move(routine)));
}

void CoroutineExecutor::StopCoroutine(int64_t ID) {
    for (auto& routine : list) {
        if (routine && routine->ID == ID) {
            routine->state = BaseCoroutine::CoroutineState::Cancel;
            m_SweepNeeded = true;
            return;
        }
    }
}

void CoroutineExecutor::StopAllCoroutine() {
    // Detach the list first: a routine that calls this from its own step must not
    // see its executor's list change under it.
    std::vector<std::shared_ptr<NewCoroutine>> stopped;
    stopped.swap(list);
    for (auto& routine : stopped) {
        if (!routine) continue;
        routine->Clear();
        corotinePool.RecycleClass(std::move(routine));
    }
    stopped.clear();
    if (list.empty()) list.swap(stopped);  // keep the capacity
}

std::vector<std::shared_ptr<BaseCoroutine>> CoroutineExecutor::AllCoroutine() const {
    m_Exposed = true;
    return std::vector<std::shared_ptr<BaseCoroutine>>(list.begin(), list.end());
}

void CoroutineExecutor::FixedUpdate() {
    if (!isNeedProcess) return;

    // Sweep from the back, so the pool receives the removed routines in that order.
    bool removed = false;
    const bool sweep = m_SweepNeeded || m_Exposed;
    m_SweepNeeded = false;
    for (size_t i = sweep ? list.size() : 0; i-- > 0;) {
        std::shared_ptr<NewCoroutine>& entry = list[i];
        if (entry && !entry->Done()) continue;
        if (entry) {
            entry->Clear();
            corotinePool.RecycleClass(std::move(entry));
        }
        entry = nullptr;
        removed = true;
    }
    if (removed) std::erase(list, nullptr);

    const size_t count = list.size();
    if (count == 0) {
        isNeedProcess = false;
        return;
    }
    // Routines started during the pass sit behind the counted range. The size test
    // covers a routine that stops every routine from its own step; stopped routines
    // stay alive in the pool, dropped ones in m_Dropped, until the pass ends.
    struct PassScope {
        CoroutineExecutor& executor;
        explicit PassScope(CoroutineExecutor& e) : executor(e) { executor.m_InPass = true; }
        ~PassScope() {
            executor.m_InPass = false;
            executor.m_Dropped.clear();
            executor.m_DroppedPool.Clear();
        }
    } scope(*this);
    for (size_t i = 0; i < count && i < list.size(); ++i) {
        if (NewCoroutine* entry = list[i].get()) {
            if (entry->FixedStep() && entry->Done()) m_SweepNeeded = true;
        }
    }
}

void CoroutineExecutor::OnDestroy() {
    if (m_InPass) {
        for (auto& routine : list) m_Dropped.push_back(std::move(routine));
        std::swap(m_DroppedPool, corotinePool);
        corotinePool.Clear();
    }
    list.clear();
    corotinePool.Clear();
}

}  // namespace QXGame::Common
