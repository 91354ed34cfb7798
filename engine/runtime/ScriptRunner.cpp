#include "engine/runtime/ScriptRunner.h"

#include "engine/core/Debug.h"
#include "engine/core/GuardedCall.h"
#include "engine/scene/ScriptComponent.h"

namespace Engine {

ScriptRunner& ScriptRunner::Get() {
    static ScriptRunner* runner = new ScriptRunner;  // never destroyed: a Player kept in a static may outlive it at exit
    return *runner;
}

void ScriptRunner::Add(ScriptComponent* c) {
    if (c->m_RunnerSlot >= 0) return;
    c->m_RunnerSlot = static_cast<int>(m_List.size());
    m_List.push_back(c);
    ++m_Live;
}

void ScriptRunner::Remove(ScriptComponent* c) {
    if (c->m_RunnerSlot < 0) return;
    m_List[static_cast<size_t>(c->m_RunnerSlot)] = nullptr;
    c->m_RunnerSlot = -1;
    --m_Live;
    m_Holes = true;
    if (c->m_StartSlot >= 0) {
        m_PendingStart[static_cast<size_t>(c->m_StartSlot)] = nullptr;
        c->m_StartSlot = -1;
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
        m_PendingStart[i] = nullptr;
        c->m_StartSlot = -1;
        GuardedCall([c] { c->InternalStart(); });
    }
    m_PendingStart.clear();
}

template <class F>
void ScriptRunner::ForEach(F&& f) {
    Compact();
    ++m_Depth;
    size_t n = m_List.size();
    for (size_t i = 0; i < n; ++i) {
        ScriptComponent* c = m_List[i];
        if (c && c->m_Started) GuardedCall([&] { f(c); });
    }
    --m_Depth;
    Compact();
}

void ScriptRunner::RunFixedUpdate() { ForEach([](ScriptComponent* c) { c->FixedUpdate(); }); }
void ScriptRunner::RunUpdate() {
    RunStarts();
    ForEach([](ScriptComponent* c) { c->Update(); });
}
void ScriptRunner::RunLateUpdate() { ForEach([](ScriptComponent* c) { c->LateUpdate(); }); }

void ScriptRunner::Compact() {
    if (m_Depth > 0 || !m_Holes) return;
    m_Holes = false;
    size_t w = 0;
    for (size_t r = 0; r < m_List.size(); ++r) {
        if (!m_List[r]) continue;
        m_List[r]->m_RunnerSlot = static_cast<int>(w);
        m_List[w++] = m_List[r];
    }
    m_List.resize(w);
}

void ScriptRunner::Clear() {
    for (auto* c : m_List)
        if (c) c->m_RunnerSlot = -1;
    for (auto* c : m_PendingStart)
        if (c) c->m_StartSlot = -1;
    m_List.clear();
    m_PendingStart.clear();
    m_Live = 0;
    m_Holes = false;
}

}  // namespace Engine
