#pragma once
// FSMState<T,U>: a state with empty handlers. Every concrete state names its
// identifier by overriding StateID(); the base refuses to make one up.
#include "framework/common/IFSMState.h"

#include <stdexcept>

namespace QXGame::Common {

template <class T, class U>
class FSMState : public IFSMState<T, U> {
public:
    void RegisterState(T* owner) final { entity = owner; }

    U StateID() const override { throw std::invalid_argument("State ID not spicified in child class"); }
    void Init() override {}
    void Enter() override {}
    void Update() override {}
    void LateUpdate() override {}
    void FixedUpdate() override {}
    void Exit() override {}

protected:
    T* entity = nullptr;
};

}  // namespace QXGame::Common
