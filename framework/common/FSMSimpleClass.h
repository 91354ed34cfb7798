#pragma once
// FSMSimpleClass<T,U>: a plain owner that holds a state machine and forwards to it.
// The derived class creates FSM (normally in FSMInit) and drives its per-frame calls.
#include "framework/common/FiniteStateMachine.h"

#include <memory>
#include <stdexcept>

namespace QXGame::Common {

template <class T, class U>
class FSMSimpleClass {
public:
    using State = typename FiniteStateMachine<T, U>::State;

    virtual ~FSMSimpleClass() = default;

    virtual void FSMInit() {}
    virtual void ClearState() { Machine().ClearState(); }
    virtual void OnDestroy() { Machine().OnDestroy(); }

    void RevertToPreviousState() { Machine().RevertToPreviousState(); }
    U GetPreviousStateID() { return Machine().GetPreviousStateID(); }
    State RegisterState(State state) { return Machine().RegisterState(std::move(state)); }
    void UnregisterState(const State& state) { Machine().UnregisterState(state); }
    State GetState(const U& stateID) { return Machine().GetState(stateID); }

    std::unique_ptr<FiniteStateMachine<T, U>> FSM;

protected:
    virtual void ChangeState(const U& newState) { Machine().ChangeState(newState); }
    virtual U GetCurStateID() { return Machine().GetCurStateID(); }

    FiniteStateMachine<T, U>& Machine() {
        if (!FSM) throw std::logic_error("Object reference not set: FSM has not been created by the derived class.");
        return *FSM;
    }
};

}  // namespace QXGame::Common
