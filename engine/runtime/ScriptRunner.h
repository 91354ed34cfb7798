#pragma once
// The per-frame lists of running script components, one list per hook, each in the
// order the components were enabled. A component is on a hook's list only when its
// type overrides that hook, so a frame calls no empty hook.
#include "engine/scene/ScriptHooks.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Engine {

class ScriptComponent;

class ScriptRunner {
public:
    static ScriptRunner& Get();

    bool Contains(const ScriptComponent* c) const;
    void Add(ScriptComponent* c);
    void Remove(ScriptComponent* c);
    void QueueStart(ScriptComponent* c);
    // After a component's started flag or wanted hooks changed: which of its entries run.
    void Refresh(ScriptComponent* c);

    void RunStarts();
    void RunFixedUpdate();
    void RunUpdate();
    void RunLateUpdate();
    void Clear();
    size_t Count() const { return m_Live; }
    // Components on the list of one hook (running, started or not).
    size_t HookCount(ScriptHook hook) const;

private:
    // `ready`: started and wanting the hook, so the pass calls it without first
    // reading the component.
    struct Entry {
        ScriptComponent* component;
        bool ready;
    };
    struct HookList {
        std::vector<Entry> entries;
        size_t live = 0;
        size_t ready = 0;  // entries a pass would call: none, and the pass is skipped
        bool holes = false;
    };

    template <class F>
    void Run(ScriptHook hook, F&& f);
    void Compact(ScriptHook hook);
    static bool Ready(const ScriptComponent* c, ScriptHook hook);

    HookList m_Lists[kScriptHookCount];
    std::vector<ScriptComponent*> m_PendingStart;
    size_t m_Live = 0;
    int m_Depth = 0;
    uint32_t m_Generation = 1;  // a component is a member when it holds this number
};

}  // namespace Engine
