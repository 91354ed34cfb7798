/*
 * Calls Start and the per-frame hooks on registered script components. Components hold their own
 * positions in the lists (-1 for none), so Remove and Refresh reach an entry without a search, and
 * whatever moves an entry must rewrite its slot. Removal leaves a null hole, which Compact closes
 * when no pass is running. Hooks run through GuardedCall and may add, remove or queue components
 * while a list is being walked.
 */
#include "engine/runtime/ScriptRunner.h"

#include "engine/core/Debug.h"
#include "engine/core/GuardedCall.h"
#include "engine/scene/ScriptComponent.h"

namespace Engine {

namespace {
constexpr ScriptHook kHooks[kScriptHookCount] = {ScriptHook::FixedUpdate, ScriptHook::Update, ScriptHook::LateUpdate};
constexpr size_t Index(ScriptHook hook) { return static_cast<size_t>(hook); }
}  // namespace

ScriptRunner& ScriptRunner::Get() {
    static ScriptRunner* runner = new ScriptRunner;  // never destroyed: a Player kept in a static may outlive it at exit
    return *runner;
}

bool ScriptRunner::Ready(const ScriptComponent* c, ScriptHook hook) {
    return c->m_Started && (c->m_WantedHooks & ScriptHookBit(hook)) != 0;
}

// Remove writes 0 and the counter skips 0, so 0 marks a non-member.
bool ScriptRunner::Contains(const ScriptComponent* c) const { return c->m_RunnerGeneration == m_Generation; }

void ScriptRunner::Add(ScriptComponent* c) {
    if (Contains(c)) return;
    c->m_RunnerGeneration = m_Generation;
    for (ScriptHook hook : kHooks) {
        // m_TypeHooks decides whether there is an entry at all; m_WantedHooks and the started flag
        // only decide whether it is ready.
        if (!(c->m_TypeHooks & ScriptHookBit(hook))) continue;
        HookList& list = m_Lists[Index(hook)];
        c->m_HookSlots[Index(hook)] = static_cast<int>(list.entries.size());
        const bool ready = Ready(c, hook);
        list.entries.push_back({c, ready});
        ++list.live;
        list.ready += ready;
    }
    ++m_Live;
}

void ScriptRunner::Remove(ScriptComponent* c) {
    if (!Contains(c)) return;
    c->m_RunnerGeneration = 0;
    for (ScriptHook hook : kHooks) {
        int& slot = c->m_HookSlots[Index(hook)];
        if (slot < 0) continue;
        HookList& list = m_Lists[Index(hook)];
        Entry& e = list.entries[static_cast<size_t>(slot)];
        // Counts as 0 or 1, and must come off before the entry is blanked, or the list's ready
        // total would stay too high.
        list.ready -= e.ready;
        e = {nullptr, false};
        slot = -1;
        --list.live;
        list.holes = true;
    }
    --m_Live;
    if (c->m_StartSlot >= 0) {
        m_PendingStart[static_cast<size_t>(c->m_StartSlot)] = nullptr;
        c->m_StartSlot = -1;
    }
}

void ScriptRunner::Refresh(ScriptComponent* c) {
    for (ScriptHook hook : kHooks) {
        const int slot = c->m_HookSlots[Index(hook)];
        if (slot < 0) continue;
        HookList& list = m_Lists[Index(hook)];
        Entry& e = list.entries[static_cast<size_t>(slot)];
        const bool ready = Ready(c, hook);
        list.ready += ready;
        list.ready -= e.ready;
        e.ready = ready;
    }
}

void ScriptRunner::QueueStart(ScriptComponent* c) {
    if (c->m_StartSlot >= 0) return;
    c->m_StartSlot = static_cast<int>(m_PendingStart.size());
    m_PendingStart.push_back(c);
}

void ScriptRunner::RunStarts() {
    // Starts queued by other Starts run in the same pass.
    for (size_t i = 0; i < m_PendingStart.size(); ++i) {
        ScriptComponent* c = m_PendingStart[i];
        if (!c) continue;
        // Both marks are cleared before the call, so a component queued again from its own Start
        // gets a new place later in this pass.
        m_PendingStart[i] = nullptr;
        c->m_StartSlot = -1;
        GuardedCall([c] { c->InternalStart(); });
    }
    m_PendingStart.clear();
}

// A component that becomes ready during the pass is still called if its turn has not come; one
// that is removed or stops being ready before its turn is skipped.
template <class F>
void ScriptRunner::Run(ScriptHook hook, F&& f) {
    Compact(hook);
    HookList& list = m_Lists[Index(hook)];
    if (list.ready == 0) return;
    ++m_Depth;
    // Components added during the pass sit behind n and first run in the next one;
    // removed ones leave a hole, so the entries keep their places until the pass ends.
    const size_t n = list.entries.size();
    for (size_t i = 0; i < n; ++i) {
        const Entry& e = list.entries[i];
        if (e.ready) {
            // Copied before the call: an Add inside f may reallocate entries and leave e dangling.
            ScriptComponent* c = e.component;
            GuardedCall([&] { f(c); });
        }
    }
    --m_Depth;
    Compact(hook);
}

void ScriptRunner::RunFixedUpdate() { Run(ScriptHook::FixedUpdate, [](ScriptComponent* c) { c->FixedUpdate(); }); }
void ScriptRunner::RunUpdate() {
    RunStarts();
    Run(ScriptHook::Update, [](ScriptComponent* c) { c->Update(); });
}
void ScriptRunner::RunLateUpdate() { Run(ScriptHook::LateUpdate, [](ScriptComponent* c) { c->LateUpdate(); }); }

void ScriptRunner::Compact(ScriptHook hook) {
    HookList& list = m_Lists[Index(hook)];
    // m_Depth covers all hooks, so a removal during one pass can leave holes in another list;
    // those are closed when that list's own next pass begins.
    if (m_Depth > 0 || !list.holes) return;
    list.holes = false;
    size_t w = 0;
    for (size_t r = 0; r < list.entries.size(); ++r) {
        const Entry e = list.entries[r];
        if (!e.component) continue;
        // The order is kept: A, hole, C becomes A, C, and C's slot goes from 2 to 1.
        e.component->m_HookSlots[Index(hook)] = static_cast<int>(w);
        list.entries[w++] = e;
    }
    list.entries.resize(w);
}

size_t ScriptRunner::HookCount(ScriptHook hook) const { return m_Lists[Index(hook)].live; }

void ScriptRunner::Clear() {
    for (ScriptHook hook : kHooks) {
        HookList& list = m_Lists[Index(hook)];
        // Components may outlive the lists, so their slots are reset; a stale one would make a
        // later Refresh index an empty vector.
        for (const Entry& e : list.entries)
            if (e.component) e.component->m_HookSlots[Index(hook)] = -1;
        list = HookList{};
    }
    for (auto* c : m_PendingStart)
        if (c) c->m_StartSlot = -1;
    m_PendingStart.clear();
    m_Live = 0;
    // Members on no hook list are told apart by the generation they joined in.
    if (++m_Generation == 0) m_Generation = 1;
}

}  // namespace Engine
