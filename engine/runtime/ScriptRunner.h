#pragma once
// The per-frame lists of running script components, in the order they were enabled.
#include <cstddef>
#include <vector>

namespace Engine {

class ScriptComponent;

class ScriptRunner {
public:
    static ScriptRunner& Get();

    void Add(ScriptComponent* c);
    void Remove(ScriptComponent* c);
    void QueueStart(ScriptComponent* c);

    void RunStarts();
    void RunFixedUpdate();
    void RunUpdate();
    void RunLateUpdate();
    void Clear();
    size_t Count() const { return m_Live; }

private:
    template <class F>
    void ForEach(F&& f);
    void Compact();

    std::vector<ScriptComponent*> m_List;
    std::vector<ScriptComponent*> m_PendingStart;
    size_t m_Live = 0;
    int m_Depth = 0;
    bool m_Holes = false;
};

}  // namespace Engine
