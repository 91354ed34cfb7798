/*
 * Decides at each step whether a routine may advance. Update, FixedUpdate and EndOfFrame record
 * the kind of step in nowStep and share MoveNext, which lets the derived class's Forward() run
 * only when owner and state allow it.
 */
#include "framework/common/BaseCoroutine.h"

#include "engine/core/Debug.h"
#include "engine/scene/GameObject.h"

namespace QXGame::Common {

void BaseCoroutine::SetOwner(Engine::Ref<Engine::Behaviour> value) {
    owner = std::move(value);
    // Tells a routine that never had an owner, which runs freely, from one whose owner was
    // destroyed later.
    hasOwner = owner.Get() != nullptr;
}

void BaseCoroutine::SetPause(bool value) {
    if (state == CoroutineState::Cancel) {
        Engine::Debug::Log("Corutine is canceled.");
        return;
    }
    if (state == CoroutineState::Finish) {
        Engine::Debug::Log("Courine is already finished.");
        return;
    }
    state = value ? CoroutineState::Pause : CoroutineState::Play;
}

void BaseCoroutine::Cancel() {
    if (!Done()) state = CoroutineState::Cancel;
}

bool BaseCoroutine::Update() {
    nowStep = ExecuteStep::Update;
    return MoveNext();
}

bool BaseCoroutine::FixedUpdate() {
    nowStep = ExecuteStep::FixedUpdate;
    return MoveNext();
}

bool BaseCoroutine::EndOfFrame() {
    nowStep = ExecuteStep::EndOfFrame;
    return MoveNext();
}

bool BaseCoroutine::OwnerLetsAdvance(bool& alive) {
    Engine::Behaviour* host = owner.Get();
    if (!host) {
        state = CoroutineState::Cancel;
        // True although cancelled: MayAdvance then goes on to its Done() test, which sets alive to
        // false.
        return true;
    }
    if (!host->IsEnabled() || !host->HasGameObject() || !host->GetGameObject().ActiveInHierarchy()) {
        // Still alive, so the driver keeps the routine and it can resume when the owner is active
        // again.
        alive = true;
        return false;
    }
    return true;
}

bool BaseCoroutine::MoveNext() {
    bool alive = false;
    if (!MayAdvance(alive)) return alive;
    Forward();
    // A Cancel made during Forward() still answers true here; a later call finds the state and
    // answers false.
    return state != CoroutineState::Finish;
}

}  // namespace QXGame::Common
