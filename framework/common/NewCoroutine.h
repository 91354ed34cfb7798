#pragma once
// NewCoroutine: the scheduler's routine. A stack of enumerators (the innermost on top)
// advanced at most once per fixed step; boxed numbers wait that many seconds counted
// down in fixed steps. Objects are pooled: Init on start, Clear on recycle.
#include "framework/common/BaseCoroutine.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace QXGame::Common {

class NewCoroutine final : public BaseCoroutine {
public:
    void Init(std::shared_ptr<Engine::IEnumerator> item, int64_t ID, Engine::Ref<Engine::Behaviour> owner);
    void Clear();

    // The top enumerator, or null when the stack is empty.
    const Engine::Yield& Current() const override;

    // Seconds still to wait before the top enumerator is advanced again.
    double DelayTime() const { return delayTime; }

    // The executor's fixed step, split around the advance of the top enumerator so that
    // the executor runs that advance itself. BeginFixedStep does the owner, state and
    // delay tests and returns the enumerator to advance now, or null when the step ends
    // there. EndStep takes what the advance gave: the element it yielded, or null when
    // the enumerator ended.
    Engine::IEnumerator* BeginFixedStep() {
        nowStep = ExecuteStep::FixedUpdate;
        bool alive = false;
        if (!MayAdvance(alive)) return nullptr;
        return StepTop();
    }
    void EndStep(const Engine::Yield* element);

    // The top enumerator when the next fixed step has nothing to decide before advancing
    // it (no owner, playing, due in a fixed step, no delay left), else null. Such a step
    // is just the advance, and EndStep only when the element is not null.
    Engine::IEnumerator* PlainTop() const {
        const bool plain = !HasOwner() && state == CoroutineState::Play && nowStep == ExecuteStep::FixedUpdate &&
                           nextStep == ExecuteStep::FixedUpdate && delayTime <= 0;
        return plain ? m_Top.get() : nullptr;
    }

    // While the executor advances this routine's top, code it runs may stop and recycle
    // the routine: the executor marks it first, so that emptying the stack keeps the
    // running enumerator alive, and ends the mark once the advance has returned (true
    // when the stack was emptied meanwhile: what the advance gave belongs to no one).
    void MarkAdvancing() { m_Advancing = true; }
    bool EndAdvance() {
        m_Advancing = false;
        if (!m_RetiredInStep) return false;
        DropRetired();
        return true;
    }

    // Set once a pointer to this object has left its executor: from then on its state
    // may change behind the executor's back, so the executor reads it at every step.
    bool HandedOut() const { return m_HandedOut; }
    void MarkHandedOut() { m_HandedOut = true; }

protected:
    void Forward() override;

private:
    // Forward up to the advance: the step and delay tests, then null entries popped.
    // Returns the enumerator to advance, or null (and Finish on an empty stack).
    Engine::IEnumerator* StepTop();
    // Advances the top once from the routine's own MoveNext. Its code may stop every
    // routine, which clears (and may restart) this one; the retired entries keep it
    // alive until it returns.
    bool AdvanceTop(Engine::IEnumerator* top) {
        m_Advancing = true;
        try {
            const bool more = top->MoveNext();
            m_Advancing = false;
            return more;
        } catch (...) {
            m_Advancing = false;
            DropRetired();
            throw;
        }
    }
    void DropRetired() {
        m_RetiredInStep = false;
        m_Retired.clear();
    }
    void Apply(const Engine::Yield& element);
    // Empties the stack; while an enumerator of it runs, its entries are kept alive
    // in m_Retired until it has returned.
    void RetireStack();
    void Push(std::shared_ptr<Engine::IEnumerator> item);
    void Pop();

    // The stack: its top held inline (most routines never nest), the entries below it
    // in m_Below, bottom first.
    std::shared_ptr<Engine::IEnumerator> m_Top;
    bool m_Advancing = false;      // the top enumerator's own code is running
    bool m_RetiredInStep = false;  // the stack was emptied while it ran
    bool m_HandedOut = false;
    double delayTime = 0;
    size_t m_Depth = 0;
    std::vector<std::shared_ptr<Engine::IEnumerator>> m_Retired;
    std::vector<std::shared_ptr<Engine::IEnumerator>> m_Below;
    mutable Engine::Yield m_Current;
};

}  // namespace QXGame::Common
