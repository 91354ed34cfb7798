#pragma once
// FSMMonoSingle<T,U>: a singleton component that holds a state machine and forwards
// to it. The derived component creates FSM (normally in FSMInit) and drives it from
// its own Update / LateUpdate / FixedUpdate; the base does neither.
#include "framework/common/FiniteStateMachine.h"
#include "framework/common/MonoSingleton.h"

#include <memory>
#include <stdexcept>

namespace QXGame::Common {

template <class T, class U>
class FSMMonoSingle : public MonoSingleton<T> {
public:
    using State = typename FiniteStateMachine<T, U>::State;

    void ChangeState(State NewState) { Machine().ChangeState(std::move(NewState)); }
    void RevertToPreviousState() { Machine().RevertToPreviousState(); }
    U GetPreviousStateID() { return Machine().GetPreviousStateID(); }
    State RegisterState(State state) { return Machine().RegisterState(std::move(state)); }
    void UnregisterState(const State& state) { Machine().UnregisterState(state); }
    U GetCurStateID() { return Machine().GetCurStateID(); }
    State GetCurState() { return Machine().GetCurState(); }

    virtual void FSMInit() {}
    virtual void ClearState() { Machine().ClearState(); }
    // The machine's teardown only: the singleton registration is not cleared here,
    // a derived class that wants both calls MonoSingleton<T>::OnDestroy() as well.
    void OnDestroy() override { Machine().OnDestroy(); }

protected:
    void ChangeState(const U& stateID) { Machine().ChangeState(stateID); }
    State GetState(const U& stateID) { return Machine().GetState(stateID); }

    // A registration left on a destroyed component would dangle once the engine frees
    // it; dropping it here keeps what callers see (no instance, Exist() false).
    void OnNativeDestroy() override {
        MonoSingleton<T>::OnNativeDestroy();
        if (MonoSingleton<T>::_instance == this) MonoSingleton<T>::_instance = nullptr;
    }

    FiniteStateMachine<T, U>& Machine() {
        if (!FSM) throw std::logic_error("Object reference not set: FSM has not been created by the derived class.");
        return *FSM;
    }

    std::unique_ptr<FiniteStateMachine<T, U>> FSM;
};

}  // namespace QXGame::Common
