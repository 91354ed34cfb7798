#include "framework/common/CoroutineExecutor.h"

#include <algorithm>
#include <utility>

namespace QXGame::Common {

int64_t CoroutineExecutor::StartCoroutine(std::shared_ptr<Engine::IEnumerator> item) {
    if (!item) return -1;
    ++coroutineID;
    std::shared_ptr<NewCoroutine> routine = corotinePool.GetClass();
    routine->Init(std::move(item), coroutineID, nullptr);
    Entry entry;
    entry.handedOut = routine->HandedOut();
    entry.plainTop = entry.handedOut ? nullptr : routine->PlainTop();
    if (entry.handedOut) ++m_HandedOutInList;
    entry.routine = std::move(routine);
    list.push_back(std::move(entry));
    isNeedProcess = true;
    return coroutineID;
}

int64_t CoroutineExecutor::StartCoroutine(Engine::Routine&& routine) {
    return StartCoroutine(std::make_shared<Engine::Routine>(std::move(routine)));
}

void CoroutineExecutor::StopCoroutine(int64_t ID) {
    for (Entry& entry : list) {
        if (entry.routine->ID == ID) {
            entry.routine->state = BaseCoroutine::CoroutineState::Cancel;
            entry.done = true;
            entry.plainTop = nullptr;
            m_SweepNeeded = true;
            return;
        }
    }
}

void CoroutineExecutor::StopAllCoroutine() {
    if (m_InPass) {
        m_StepEvents |= kListReplaced;
        MarkAdvancing();
    }
    // Detach the list first: clearing a routine destroys enumerators, whose code may
    // start routines on this executor again.
    std::vector<Entry> stopped;
    stopped.swap(list);
    m_HandedOutInList = 0;
    m_SweepNeeded = false;
    for (Entry& entry : stopped) {
        std::shared_ptr<NewCoroutine> routine = std::move(entry.routine);
        routine->Clear();
        corotinePool.RecycleClass(std::move(routine));
    }
    stopped.clear();
    if (list.empty()) list.swap(stopped);  // keep the capacity
}

std::vector<std::shared_ptr<BaseCoroutine>> CoroutineExecutor::AllCoroutine() {
    // The caller may clear the running routine through what it gets.
    MarkAdvancing();
    std::vector<std::shared_ptr<BaseCoroutine>> all;
    all.reserve(list.size());
    for (Entry& entry : list) {
        if (!entry.handedOut) {
            entry.handedOut = true;
            entry.plainTop = nullptr;
            entry.routine->MarkHandedOut();
            ++m_HandedOutInList;
        }
        all.push_back(entry.routine);
    }
    return all;
}

void CoroutineExecutor::MarkAdvancing() {
    if (!m_InPass || !m_Advancing) return;
    m_Advancing->MarkAdvancing();
    m_StepEvents |= kAdvancingMarked;
}

void CoroutineExecutor::Sweep() {
    m_SweepNeeded = false;
    bool removed = false;
    // From the back, so the pool receives the removed routines in that order.
    for (size_t i = list.size(); i-- > 0;) {
        if (i >= list.size()) continue;  // an enumerator's destructor stopped everything
        Entry& entry = list[i];
        if (!(entry.handedOut ? entry.routine->Done() : entry.done)) continue;
        if (entry.handedOut) --m_HandedOutInList;
        std::shared_ptr<NewCoroutine> routine = std::move(entry.routine);
        removed = true;
        routine->Clear();
        corotinePool.RecycleClass(std::move(routine));
    }
    if (removed) std::erase_if(list, [](const Entry& entry) { return !entry.routine; });
}

void CoroutineExecutor::Refresh(Entry& entry) {
    const NewCoroutine& routine = *entry.routine;
    entry.plainTop = entry.handedOut ? nullptr : routine.PlainTop();
    entry.done = routine.Done();
    if (entry.done) m_SweepNeeded = true;
}

bool CoroutineExecutor::Conclude(size_t i, NewCoroutine* routine, const Engine::Yield* element) {
    m_Advancing = nullptr;
    if (m_StepEvents) {
        const uint8_t events = std::exchange(m_StepEvents, 0);
        const bool retired = (events & kAdvancingMarked) && routine->EndAdvance();
        if (events & kListReplaced) return false;
        if (retired) {
            // Cleared while it ran: what the step gave belongs to no routine.
            Refresh(list[i]);
            return true;
        }
    }
    routine->EndStep(element);
    if (m_StepEvents & kListReplaced) return false;  // from the ended enumerator's destructor
    Refresh(list[i]);
    return true;
}

bool CoroutineExecutor::Step(size_t i) {
    m_Advancing = nullptr;
    Entry& entry = list[i];
    // A done routine that nobody else can reach: its step would only find it done.
    if (entry.done && !entry.handedOut) return true;
    NewCoroutine* routine = entry.routine.get();
    Engine::IEnumerator* top = routine->BeginFixedStep();
    if (!top) {
        Refresh(entry);
        return true;
    }
    m_Advancing = routine;
    const bool more = top->MoveNext();
    return Conclude(i, routine, more ? &top->Current() : nullptr);
}

void CoroutineExecutor::FixedUpdate() {
    if (!isNeedProcess || m_InPass) return;
    if (m_SweepNeeded || m_HandedOutInList > 0) Sweep();
    const size_t count = list.size();
    if (count == 0) {
        isNeedProcess = false;
        return;
    }

    struct PassScope {
        CoroutineExecutor& executor;
        explicit PassScope(CoroutineExecutor& e) : executor(e) { executor.m_InPass = true; }
        ~PassScope() {
            // A failure that escaped a step leaves the running routine's mark behind.
            NewCoroutine* running = std::exchange(executor.m_Advancing, nullptr);
            if (running && (executor.m_StepEvents & kAdvancingMarked)) running->EndAdvance();
            executor.m_StepEvents = 0;
            executor.m_InPass = false;
            std::vector<Entry> dropped;
            dropped.swap(executor.m_Dropped);
        }
    } scope(*this);

    // Routines started during the pass sit behind the counted range. The common step
    // (a plain routine yielding null) falls straight through; m_Advancing is left set
    // after it, as only code run by the next advance, which sets it anew, reads it.
    for (size_t i = 0; i < count; ++i) {
        Entry& entry = list[i];
        Engine::IEnumerator* top = entry.plainTop;
        if (!top) [[unlikely]] {
            if (!Step(i)) break;
            continue;
        }
        NewCoroutine* routine = entry.routine.get();
        m_Advancing = routine;
        if (top->MoveNext()) [[likely]] {
            const Engine::Yield& element = top->Current();
            // One test for both: an element other than null, or an event of the step.
            if ((element.Get().index() | m_StepEvents) != 0) [[unlikely]] {
                if (!Conclude(i, routine, &element)) break;
            }
        } else if (!Conclude(i, routine, nullptr)) {
            break;
        }
    }
}

void CoroutineExecutor::OnDestroy() {
    if (m_InPass) {
        // The running routine and its enumerators stay alive until the pass ends.
        m_StepEvents |= kListReplaced;
        for (Entry& entry : list) m_Dropped.push_back(std::move(entry));
        while (corotinePool.IdleCount() > 0) m_Dropped.push_back(Entry{corotinePool.GetClass()});
    }
    list.clear();
    corotinePool.Clear();
    m_HandedOutInList = 0;
    m_SweepNeeded = false;
}

}  // namespace QXGame::Common
