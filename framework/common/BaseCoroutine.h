#pragma once
// BaseCoroutine: a routine driven by a CoroutineExecutor, one step per call. It is an
// enumerator itself; MoveNext() runs the owner and state tests and then Forward().
#include "engine/core/Ref.h"
#include "engine/runtime/IEnumerator.h"
#include "engine/scene/Behaviour.h"

#include <cstdint>

namespace QXGame::Common {

class BaseCoroutine : public Engine::IEnumerator {
public:
    enum class CoroutineState : int32_t { Play = 0, Pause = 1, Cancel = 2, Finish = 3 };
    enum class ExecuteStep : int32_t { Update = 0, FixedUpdate = 1, EndOfFrame = 2 };

    // The members are laid out so that what a step reads (the state, the steps, the
    // owner flag) comes last, next to the derived routine's own step fields.
    int64_t ID = 0;

private:
    Engine::Ref<Engine::Behaviour> owner;

public:
    CoroutineState state = CoroutineState::Play;

    // The host component: while it is disabled or its object inactive the routine
    // stands still; once it is destroyed the routine is cancelled.
    const Engine::Ref<Engine::Behaviour>& Owner() const { return owner; }
    void SetOwner(Engine::Ref<Engine::Behaviour> value);

    ExecuteStep NextStep() const { return nextStep; }

    bool Pause() const { return state == CoroutineState::Pause; }
    // Cancel and Finish are final: setting Pause on them only logs.
    void SetPause(bool value);

    bool Done() const { return state == CoroutineState::Cancel || state == CoroutineState::Finish; }
    void Cancel();

    // Drive one step of the named kind; each returns MoveNext().
    bool Update();
    bool FixedUpdate();
    bool EndOfFrame();

    // Whether the routine is still alive.
    bool MoveNext() final;
    void Reset() final {}
    const Engine::Yield& Current() const override = 0;

protected:
    // Advances the routine by one step.
    virtual void Forward() = 0;
    // MoveNext's tests before Forward: true when the routine may advance now; otherwise
    // false, with `alive` set to what MoveNext answers.
    bool MayAdvance(bool& alive) {
        if (hasOwner && !OwnerLetsAdvance(alive)) return false;
        if (state == CoroutineState::Pause) {
            alive = true;
            return false;
        }
        if (Done()) {
            alive = false;
            return false;
        }
        return true;
    }

    bool HasOwner() const { return hasOwner; }

    ExecuteStep nowStep = ExecuteStep::Update;
    ExecuteStep nextStep = ExecuteStep::Update;

private:
    // A destroyed owner cancels the routine (and lets the state tests run); a disabled
    // or inactive one holds it still.
    bool OwnerLetsAdvance(bool& alive);

    bool hasOwner = false;
};

}  // namespace QXGame::Common
