#pragma once
// Runs a routine on a host and remembers the last element it yielded, while the
// engine waits on each element exactly as if the routine had been started directly.
#include "engine/runtime/Coroutine.h"
#include "engine/runtime/IEnumerator.h"
#include "engine/runtime/Routine.h"
#include "engine/scene/ScriptComponent.h"

#include <memory>

namespace QXGame {

class CoroutineWithData {
public:
    CoroutineWithData(Engine::ScriptComponent& owner, std::shared_ptr<Engine::IEnumerator> target);
    CoroutineWithData(Engine::ScriptComponent& owner, Engine::Routine&& target);

    // The engine's handle of the wrapper routine; yield it to wait for the end.
    const std::shared_ptr<Engine::Coroutine>& Coroutine() const { return m_Coroutine; }
    // The last element the target yielded; null before the first.
    const Engine::Yield& Result() const { return m_State->result; }
    // True when the last element was a boxed true.
    bool IsSuccess() const;

private:
    // Shared with the wrapper routine, which may outlive this object.
    struct State {
        std::shared_ptr<Engine::IEnumerator> target;
        Engine::Yield result;
    };
    static Engine::Routine Wrap(std::shared_ptr<State> state);

    std::shared_ptr<State> m_State;
    std::shared_ptr<Engine::Coroutine> m_Coroutine;
};

}  // namespace QXGame
