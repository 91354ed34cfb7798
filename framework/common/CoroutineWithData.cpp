/*
 * Starts a wrapper routine that steps the target and passes each element on to the engine.
 */
#include "framework/common/CoroutineWithData.h"

namespace QXGame {

CoroutineWithData::CoroutineWithData(Engine::ScriptComponent& owner, std::shared_ptr<Engine::IEnumerator> target)
    : m_State(std::make_shared<State>()) {
    m_State->target = std::move(target);
    m_Coroutine = owner.StartCoroutine(Wrap(m_State));
}

CoroutineWithData::CoroutineWithData(Engine::ScriptComponent& owner, Engine::Routine&& target)
    : CoroutineWithData(owner, std::make_shared<Engine::Routine>(std::move(target))) {}

bool CoroutineWithData::IsSuccess() const {
    const bool* b = m_State->result.TryAs<bool>();
    return b && *b;
}

Engine::Routine CoroutineWithData::Wrap(std::shared_ptr<State> state) {
    // A null target ends the wrapper without a yield.
    while (state->target && state->target->MoveNext()) {
        // Stored before the yield, so Result() already shows the element the engine is waiting on.
        state->result = state->target->Current();
        co_yield state->result;
    }
}

}  // namespace QXGame
