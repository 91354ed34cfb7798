/*
 * Runs routines as stacks of nested enumerators, resumed in three phases: after the fixed step,
 * after update and at the end of the frame. Start takes the first step at once; when a routine
 * yields, SetWait records what it waits for, and RunPhase resumes it once Ready agrees. Stopping
 * only sets the handle's done flag. Compact removes flagged entries after the outermost phase, so
 * indexes stay valid while routines start or stop others.
 */
#include "engine/runtime/Coroutine.h"

#include "engine/core/Debug.h"
#include "engine/runtime/AsyncOperation.h"
#include "engine/runtime/Time.h"

#include <algorithm>

namespace Engine {

CoroutineRunner& CoroutineRunner::Get() {
    static CoroutineRunner* runner = new CoroutineRunner;  // never destroyed: a Player kept in a static may outlive it at exit
    return *runner;
}

// The routine runs up to its first yield before this returns. A null routine gives a handle that
// is already done, not a null one.
std::shared_ptr<Coroutine> CoroutineRunner::Start(ScriptComponent* host, std::shared_ptr<IEnumerator> routine) {
    auto handle = std::make_shared<Coroutine>();
    handle->m_Host = host;
    if (!routine) {
        handle->m_Done = true;
        return handle;
    }
    auto e = std::make_unique<Entry>();
    e->handle = handle;
    e->stack.push_back(std::move(routine));
    // Routine code may call Start and grow m_Entries; the vector then moves its pointers, but the
    // Entry itself stays put.
    Entry* raw = e.get();
    m_Entries.push_back(std::move(e));
    if (!Advance(*raw)) Finish(*raw);
    return handle;
}

// Only flags the entry, because it may be the one running now; its enumerators are released later.
void CoroutineRunner::Stop(const std::shared_ptr<Coroutine>& c) {
    if (!c || c->m_Done) return;
    c->m_Done = true;
    m_NeedsCompact = true;
}

void CoroutineRunner::StopAll(ScriptComponent* host) {
    for (auto& e : m_Entries)
        if (e->handle->m_Host == host && !e->handle->m_Done) {
            e->handle->m_Done = true;
            m_NeedsCompact = true;
        }
}

void CoroutineRunner::SetWait(Entry& e, const Yield& y) {
    e.op.reset();
    e.other.reset();
    // A plain yield in frame 10 is ready from frame 11, even if an update phase is still to come
    // in frame 10.
    e.readyFrame = Time::FrameCount() + 1;
    if (auto* s = y.TryAs<WaitForSeconds>()) {
        e.wait = Wait::Seconds;
        // Yielding 1.5 seconds at time 12 sets 13.5; the routine resumes in the first update phase
        // at or past that.
        e.until = Time::GetTime() + s->seconds;
    } else if (auto* r = y.TryAs<WaitForSecondsRealtime>()) {
        e.wait = Wait::Realtime;
        e.until = Time::RealtimeSinceStartup() + r->seconds;
    } else if (y.Is<WaitForFixedUpdate>()) {
        e.wait = Wait::FixedStep;
    } else if (y.Is<WaitForEndOfFrame>()) {
        e.wait = Wait::EndOfFrame;
    } else if (auto* op = y.TryAs<std::shared_ptr<AsyncOperation>>()) {
        // Ready dereferences the operation, so a null one must become a one-frame wait; the
        // coroutine case below does the same.
        e.wait = *op ? Wait::Async : Wait::Frame;
        e.op = *op;
    } else if (auto* c = y.TryAs<std::shared_ptr<Coroutine>>()) {
        e.wait = *c ? Wait::Coroutine : Wait::Frame;
        e.other = *c;
    } else {
        e.wait = Wait::Frame;  // null and boxed values wait one frame
    }
}

// Returns true when the routine is parked on a yield, and false when it ended, was stopped or
// threw, in which case the caller calls Finish.
bool CoroutineRunner::Advance(Entry& e) {
    try {
        while (!e.stack.empty()) {
            if (e.handle->m_Done) return false;
            // The copy keeps the enumerator alive through its own step, whatever happens to the
            // stack, and `y` below refers to what it yielded.
            auto top = e.stack.back();
            if (!top->MoveNext()) {
                e.stack.pop_back();
                continue;  // the outer routine goes on in the same step
            }
            const Yield& y = top->Current();
            if (auto* nested = y.TryAs<std::shared_ptr<IEnumerator>>()) {
                // A nested routine starts in this same step; a null one falls through to a
                // one-frame wait.
                if (*nested) {
                    e.stack.push_back(*nested);
                    continue;
                }
            }
            SetWait(e, y);
            return true;
        }
    } catch (const std::exception& ex) {
        // An exception ends the outer routines on the stack too, not just the one that threw.
        Debug::LogException(ex.what());
    } catch (...) {
        Debug::LogException("unknown failure in a routine");
    }
    return false;
}

void CoroutineRunner::Finish(Entry& e) {
    e.stack.clear();
    e.op.reset();
    e.other.reset();
    e.handle->m_Done = true;
    m_NeedsCompact = true;
}

bool CoroutineRunner::Ready(const Entry& e, Wait phase) const {
    switch (e.wait) {
        case Wait::FixedStep: return phase == Wait::FixedStep;
        // readyFrame - 1 is the frame of the yield, so a routine that yields during frame 10 can
        // resume at the end of frame 10.
        case Wait::EndOfFrame: return phase == Wait::EndOfFrame && Time::FrameCount() >= e.readyFrame - 1;
        default: break;
    }
    if (phase != Wait::Frame) return false;
    switch (e.wait) {
        case Wait::Frame: return Time::FrameCount() >= e.readyFrame;
        case Wait::Seconds: return Time::GetTime() >= e.until;
        case Wait::Realtime: return Time::RealtimeSinceStartup() >= e.until;
        case Wait::Async: return e.op->IsDone();
        // A stopped coroutine counts as done as well, so whoever waits on it goes on.
        case Wait::Coroutine: return e.other->IsDone();
        default: return false;
    }
}

void CoroutineRunner::RunPhase(Wait phase) {
    // A phase run from inside another leaves the flag and the clean-up to the outer one.
    bool outer = !m_Running;
    m_Running = true;
    // Routines started during the pass land beyond this count; they had their first step in Start
    // and wait for a later phase.
    size_t n = m_Entries.size();
    for (size_t i = 0; i < n && i < m_Entries.size(); ++i) {
        Entry* e = m_Entries[i].get();
        if (e->handle->m_Done || !Ready(*e, phase)) continue;
        if (!Advance(*e)) Finish(*e);
    }
    if (outer) {
        m_Running = false;
        Compact();
    }
}

void CoroutineRunner::Compact() {
    if (!m_NeedsCompact || m_Running) return;
    // Reset before anything is destroyed, so a Stop made while a routine is torn down still
    // requests the next clean-up.
    m_NeedsCompact = false;
    std::vector<std::unique_ptr<Entry>> keep;
    keep.reserve(m_Entries.size());
    std::vector<std::unique_ptr<Entry>> dead;
    for (auto& e : m_Entries) (e->handle->m_Done ? dead : keep).push_back(std::move(e));
    m_Entries.swap(keep);
    dead.clear();  // routine frames die here, after the list is consistent again
}

void CoroutineRunner::RunAfterFixedStep() { RunPhase(Wait::FixedStep); }
void CoroutineRunner::RunAfterUpdate() { RunPhase(Wait::Frame); }
void CoroutineRunner::RunEndOfFrame() { RunPhase(Wait::EndOfFrame); }

void CoroutineRunner::Clear() {
    // Handles held elsewhere must read as done, since their entries are about to go.
    for (auto& e : m_Entries) e->handle->m_Done = true;
    auto dead = std::move(m_Entries);
    m_Entries.clear();
    dead.clear();
    m_NeedsCompact = false;
}

// Stopped entries can linger until Compact, so the list's size would count too many.
size_t CoroutineRunner::LiveCount() const {
    size_t n = 0;
    for (auto& e : m_Entries)
        if (!e->handle->m_Done) ++n;
    return n;
}

}  // namespace Engine
