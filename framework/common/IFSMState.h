#pragma once
// IFSMState<T,U>: a state of a FiniteStateMachine. T is the owner the state acts on,
// U the identifier type (typically an enumeration).
namespace QXGame::Common {

template <class T, class U>
class IFSMState {
public:
    virtual ~IFSMState() = default;
    virtual void RegisterState(T* entity) = 0;
    virtual U StateID() const = 0;
    virtual void Init() = 0;
    virtual void Enter() = 0;
    virtual void Update() = 0;
    virtual void LateUpdate() = 0;
    virtual void FixedUpdate() = 0;
    virtual void Exit() = 0;
};

}  // namespace QXGame::Common
