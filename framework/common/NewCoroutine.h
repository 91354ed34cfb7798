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

    // FixedUpdate() for the executor's pass, in one call: the result is not needed.
    void FixedStep();

protected:
    void Forward() override;

private:
    void Apply(const Engine::Yield& element);
    // Empties the stack; while an enumerator of it runs, its entries are kept alive
    // in m_Retired until it has returned.
    void RetireStack();
    void Push(std::shared_ptr<Engine::IEnumerator> item);
    void Pop();

    // The stack: its top held inline (most routines never nest), the entries below it
    // in m_Below, bottom first. The fields a step reads come first, in one cache line.
    std::shared_ptr<Engine::IEnumerator> m_Top;
    size_t m_Depth = 0;
    double delayTime = 0;
    bool m_Advancing = false;
    std::vector<std::shared_ptr<Engine::IEnumerator>> m_Retired;
    std::vector<std::shared_ptr<Engine::IEnumerator>> m_Below;
    mutable Engine::Yield m_Current;
};

}  // namespace QXGame::Common
