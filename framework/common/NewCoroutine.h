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

    // FixedUpdate() for the executor's pass, in one call. Inline, so the pass makes
    // no call of its own for a routine that yields null with no owner, delay or
    // nesting to look at; the rest goes through Forward. Returns false when the step cannot have made the routine done: its own code
    // reaches its state only through the executor or a pointer the executor handed
    // out, which make the next pass sweep anyway.
    bool FixedStep() {
        // Written only when it changes, so that a routine's memory stays clean in a
        // pass that only reads it.
        if (nowStep != ExecuteStep::FixedUpdate) nowStep = ExecuteStep::FixedUpdate;
        if (!PlainStep()) [[unlikely]] {
            bool alive = false;
            if (MayAdvance(alive)) NewCoroutine::Forward();
            return true;
        }
        Engine::IEnumerator* top = m_Top.get();
        const bool more = AdvanceTop(top);
        if (m_RetiredInStep) [[unlikely]] {
            DropRetired();
            return true;  // recycled while it ran
        }
        if (more) [[likely]] {
            const Engine::Yield& element = top->Current();
            if (!element.IsNull()) Apply(element);
            return false;
        }
        Pop();  // the parent continues in the next step
        if (m_Depth == 0) state = CoroutineState::Finish;
        return true;
    }

protected:
    void Forward() override;

private:
    // A step with nothing to decide before the top enumerator advances: no owner to
    // test, playing, due in this fixed step, no delay left and a live top.
    bool PlainStep() const {
        return !HasOwner() && state == CoroutineState::Play && nextStep == ExecuteStep::FixedUpdate && delayTime <= 0 && m_Top;
    }
    // Advances the top once. Its own code may stop every routine, which clears (and
    // may restart) this one; the retired entries keep it alive until it returns.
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
    // in m_Below, bottom first. The fields a step reads come first, right behind the
    // base's state, so that a step touches one cache line of the routine.
    std::shared_ptr<Engine::IEnumerator> m_Top;
    bool m_Advancing = false;     // the top enumerator's own code is running
    bool m_RetiredInStep = false;  // the stack was emptied while it ran
    double delayTime = 0;
    size_t m_Depth = 0;
    std::vector<std::shared_ptr<Engine::IEnumerator>> m_Retired;
    std::vector<std::shared_ptr<Engine::IEnumerator>> m_Below;
    mutable Engine::Yield m_Current;
};

}  // namespace QXGame::Common
