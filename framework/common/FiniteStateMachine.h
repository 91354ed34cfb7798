#pragma once
// FiniteStateMachine<T,U>: a table of registered states and the switch between them.
// The machine does not drive itself; its owner forwards Update / LateUpdate /
// FixedUpdate. Misuse throws: a duplicate identifier std::invalid_argument, an
// unregistered one std::out_of_range (the map's own failures). A state's handler may
// tear the machine down (OnDestroy, or deleting it): the state lives until its handler
// returns and the switch then stops. A switch asked for from inside Exit() is refused.
#include "engine/core/Debug.h"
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
        if (m_Exiting) {
            // The switch in progress would exit the same state again, without end.
            Engine::Debug::LogError("FiniteStateMachine: a state switch from inside Exit() is refused");
            return;
        }
        std::weak_ptr<int> alive = m_Alive;
        PreviousState = CurrentState;
        if (State leaving = CurrentState) {
            m_Exiting = true;
            leaving->Exit();
            if (alive.expired()) return;  // torn down by the state: nothing is entered
            m_Exiting = false;
        }
        CurrentState = std::move(NewState);
        if (State entering = CurrentState) entering->Enter();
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
        if (State s = CurrentState) s->Update();
    }
    void LateUpdate() {
        if (State s = CurrentState) s->LateUpdate();
    }
    void FixedUpdate() {
        if (State s = CurrentState) s->FixedUpdate();
    }

    // Both forget the states without exit calls.
    void Awake() { ClearState(); }
    void ClearState() {
        CurrentState.reset();
        PreviousState.reset();
    }
    void OnDestroy() {
        // A switch in progress sees its machine gone.
        m_Alive = std::make_shared<int>(0);
        m_Exiting = false;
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
    // Expires when the machine is torn down or deleted.
    std::shared_ptr<int> m_Alive = std::make_shared<int>(0);
    bool m_Exiting = false;
};

}  // namespace QXGame::Common
