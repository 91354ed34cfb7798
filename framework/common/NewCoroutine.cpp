#include "framework/common/NewCoroutine.h"

#include "engine/runtime/Time.h"

#include <algorithm>
#include <variant>

namespace QXGame::Common {

namespace {
// Delays and the fixed step are decimal seconds held in binary floats: 0.5 s at
// 0.02 s steps leaves a remainder near 1e-8 after 25 steps. A remainder below a
// thousandth of a step counts as elapsed, so such a wait ends after exactly 25.
constexpr double kStepTolerance = 1e-3;
}  // namespace

void NewCoroutine::RetireStack() {
    if (m_Advancing) {
        for (auto& entry : m_Below) m_Retired.push_back(std::move(entry));
        if (m_Depth > 0) m_Retired.push_back(std::move(m_Top));
        m_RetiredInStep = true;
    }
    m_Below.clear();  // keeps its capacity, so the next Init does not allocate
    m_Top.reset();
    m_Depth = 0;
}

void NewCoroutine::Push(std::shared_ptr<Engine::IEnumerator> item) {
    if (m_Depth > 0) m_Below.push_back(std::move(m_Top));
    m_Top = std::move(item);
    ++m_Depth;
}

void NewCoroutine::Pop() {
    // The ended enumerator dies once the stack is whole again: its destructor runs
    // routine code, which may reach this routine.
    std::shared_ptr<Engine::IEnumerator> ended = std::move(m_Top);
    if (--m_Depth > 0) {
        m_Top = std::move(m_Below.back());
        m_Below.pop_back();
    }
}

void NewCoroutine::Init(std::shared_ptr<Engine::IEnumerator> item, int64_t id, Engine::Ref<Engine::Behaviour> host) {
    ID = id;
    RetireStack();
    Push(std::move(item));
    SetOwner(std::move(host));
    delayTime = 0;
    nowStep = ExecuteStep::FixedUpdate;
    nextStep = ExecuteStep::FixedUpdate;
    state = CoroutineState::Play;
}

void NewCoroutine::Clear() {
    RetireStack();
    SetOwner(nullptr);
    delayTime = 0;
    nowStep = ExecuteStep::Update;
    nextStep = ExecuteStep::Update;
    state = CoroutineState::Play;
    m_Current = Engine::Yield();
}

const Engine::Yield& NewCoroutine::Current() const {
    if (m_Depth == 0) {
        m_Current = Engine::Yield();
    } else {
        m_Current = Engine::Yield(m_Top);
    }
    return m_Current;
}

Engine::IEnumerator* NewCoroutine::StepTop() {
    if (nowStep != nextStep) return nullptr;
    nextStep = ExecuteStep::FixedUpdate;

    if (nowStep == ExecuteStep::FixedUpdate && delayTime > 0) {
        const double step = Engine::Time::FixedDeltaTime();
        delayTime = std::max(0.0, delayTime - step);
        if (delayTime <= step * kStepTolerance) delayTime = 0;
        if (delayTime > 0) return nullptr;
    }

    while (m_Depth > 0 && !m_Top) Pop();
    if (m_Depth == 0) {
        state = CoroutineState::Finish;
        return nullptr;
    }
    return m_Top.get();
}

void NewCoroutine::EndStep(const Engine::Yield* element) {
    if (element) {
        Apply(*element);
    } else {
        Pop();  // the parent continues in the next step
    }
    if (m_Depth == 0) state = CoroutineState::Finish;
}

void NewCoroutine::Forward() {
    Engine::IEnumerator* top = StepTop();
    if (!top) return;
    const bool more = AdvanceTop(top);
    if (m_RetiredInStep) {
        DropRetired();
        return;  // recycled while it ran
    }
    EndStep(more ? &top->Current() : nullptr);
}

void NewCoroutine::Apply(const Engine::Yield& element) {
    const auto& value = element.Get();
    if (auto* nested = std::get_if<std::shared_ptr<Engine::IEnumerator>>(&value)) {
        // First advanced in the next step.
        if (*nested) Push(*nested);
    } else if (auto* f = std::get_if<float>(&value)) {
        delayTime = std::max(0.0, static_cast<double>(*f));
    } else if (auto* i = std::get_if<int>(&value)) {
        delayTime = std::max(0.0, static_cast<double>(*i));
    } else if (std::holds_alternative<Engine::WaitForFixedUpdate>(value)) {
        nextStep = ExecuteStep::FixedUpdate;
    }
    // Null and every other element (the engine's other waits, booleans, async
    // operations) mean: advance again in the next step.
}

}  // namespace QXGame::Common
