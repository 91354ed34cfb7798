#pragma once
// FiniteStateMachine<T,U>: a table of registered states and the switch between them.
// The machine does not drive itself; its owner forwards Update / LateUpdate /
// FixedUpdate. Misuse throws: a duplicate identifier std::invalid_argument, an
// unregistered one std::out_of_range (the map's own failures).
#include "framework/common/IFSMState.h"

#include <memory>
#include <stdexcept>
#include <unordered_map>

namespace QXGame::Common {

template <class T, class U>
class FiniteStateMachine {
public:
    using State = std::shared_ptr<IFSMState<T, U>>;

    explicit FiniteStateMachine(T* owner) : Owner(owner) {}

    // Init and the owner come first, so a state without an identifier or with a
    // taken one has already seen both when the registration is refused.
    State RegisterState(State state) {
        state->Init();
        state->RegisterState(Owner);
        U id = state->StateID();
        if (!stateRef.emplace(id, state).second)
            throw std::invalid_argument("An item with the same key has already been added.");
        return state;
    }
    // Leaves the current and previous states alone, even when state is one of them.
    void UnregisterState(const State& state) { stateRef.erase(state->StateID()); }

    State GetState(const U& stateID) const { return Lookup(stateID); }

    // The object form: no test for the current state, which is exited and re-entered.
    void ChangeState(State NewState) {
        PreviousState = CurrentState;
        if (CurrentState) CurrentState->Exit();
        CurrentState = std::move(NewState);
        if (CurrentState) CurrentState->Enter();
    }
    // The identifier form skips the current state; the lookup fails before anything exits.
    void ChangeState(const U& stateID) {
        if (CurrentState && CurrentState->StateID() == stateID) return;
        ChangeState(Lookup(stateID));
    }
    void RevertToPreviousState() {
        if (PreviousState) ChangeState(PreviousState);
    }

    State GetCurState() const { return CurrentState; }
    U GetCurStateID() const { return CurrentState ? CurrentState->StateID() : U{}; }
    U GetPreviousStateID() const { return PreviousState ? PreviousState->StateID() : U{}; }

    void Update() {
        if (CurrentState) CurrentState->Update();
    }
    void LateUpdate() {
        if (CurrentState) CurrentState->LateUpdate();
    }
    void FixedUpdate() {
        if (CurrentState) CurrentState->FixedUpdate();
    }

    // Both forget the states without exit calls.
    void Awake() { ClearState(); }
    void ClearState() {
        CurrentState.reset();
        PreviousState.reset();
    }
    void OnDestroy() {
        stateRef.clear();
        ClearState();
    }

private:
    State Lookup(const U& stateID) const {
        auto it = stateRef.find(stateID);
        if (it == stateRef.end()) throw std::out_of_range("The given key was not present in the state table.");
        return it->second;
    }

    T* Owner;
    State CurrentState;
    State PreviousState;
    std::unordered_map<U, State> stateRef;
};

}  // namespace QXGame::Common
