#pragma once
// The engine's routine runner. A routine belongs to a host component and dies with
// it (destroyed or its object deactivated). Starting runs the first step at once.
#include "engine/runtime/IEnumerator.h"

#include <memory>
#include "engine/runtime/AsyncOperation.h"
#include <vector>

namespace Engine {

class ScriptComponent;

// The handle StartCoroutine returns; yielding it waits for the routine to end.
class Coroutine {
public:
    bool IsDone() const { return m_Done; }
    ScriptComponent* Host() const { return m_Host; }

private:
    friend class CoroutineRunner;
    ScriptComponent* m_Host = nullptr;
    bool m_Done = false;
};

class CoroutineRunner {
public:
    static CoroutineRunner& Get();

    std::shared_ptr<Coroutine> Start(ScriptComponent* host, std::shared_ptr<IEnumerator> routine);
    void Stop(const std::shared_ptr<Coroutine>& c);
    void StopAll(ScriptComponent* host);

    // Frame loop phases.
    void RunAfterFixedStep();
    void RunAfterUpdate();
    void RunEndOfFrame();
    void Clear();
    size_t LiveCount() const;

private:
    enum class Wait { Frame, Seconds, Realtime, FixedStep, EndOfFrame, Async, Coroutine, None };
    struct Entry {
        std::shared_ptr<Coroutine> handle;
        std::vector<std::shared_ptr<IEnumerator>> stack;
        Wait wait = Wait::None;
        double until = 0;
        int readyFrame = 0;
        std::shared_ptr<AsyncOperation> op;
        std::shared_ptr<Coroutine> other;
    };
    // Advances until the routine waits or ends; false when it ended.
    bool Advance(Entry& e);
    void Finish(Entry& e);
    bool Ready(const Entry& e, Wait phase) const;
    void SetWait(Entry& e, const Yield& y);
    void RunPhase(Wait phase);
    void Compact();

    std::vector<std::unique_ptr<Entry>> m_Entries;
    bool m_Running = false;
    bool m_NeedsCompact = false;
};

}  // namespace Engine
