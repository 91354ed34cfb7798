/*
 * Drives a script's lifecycle hooks from a few flags. Activation runs Awake once, puts the
 * component on the runner's lists, queues Start and calls OnEnable; InternalStart later completes
 * the queued Start. Disabling, deactivation and destruction undo the running state, and m_Running
 * keeps OnEnable and OnDisable in pairs. Routines are handed to CoroutineRunner with this
 * component as their owner.
 */
#include "engine/scene/ScriptComponent.h"

#include "engine/core/Debug.h"
#include "engine/core/GuardedCall.h"
#include "engine/runtime/Coroutine.h"
#include "engine/runtime/ScriptRunner.h"
#include "engine/scene/GameObject.h"

namespace Engine {

QX_REGISTER_TYPE(ScriptComponent, Behaviour)

ScriptComponent::~ScriptComponent() = default;

void ScriptComponent::InternalActivate() {
    if (!m_Awoken) {
        // Set before the call, so an Awake that activates the component again does not run twice.
        m_Awoken = true;
        GuardedCall([this] { Awake(); });
    }
    // Checked after Awake, which may itself have disabled or destroyed the component.
    if (m_Enabled && !m_Running && !IsDestroyed() && GetGameObject().ActiveInHierarchy()) {
        m_Running = true;
        ScriptRunner::Get().Add(this);
        if (!m_Started && !m_StartQueued) {
            m_StartQueued = true;
            ScriptRunner::Get().QueueStart(this);
        }
        GuardedCall([this] { OnEnable(); });
    }
}

void ScriptComponent::InternalDeactivate(bool destroying) {
    (void)destroying;
    if (m_Running) {
        m_Running = false;
        ScriptRunner::Get().Remove(this);
        // Before Start has run this clears the flag, so the next activation queues it again;
        // afterwards the flag stays set.
        m_StartQueued = m_StartQueued && m_Started;
        GuardedCall([this] { OnDisable(); });
    }
    CoroutineRunner::Get().StopAll(this);
}

void ScriptComponent::InternalStart() {
    if (m_Started || !m_Running) return;
    m_Started = true;
    ScriptRunner::Get().Refresh(this);
    Start();
}

void ScriptComponent::SetHookWanted(ScriptHook hook, bool wanted) {
    // Dropping Update (bit 2) from all hooks (7) leaves 5.
    const uint8_t hooks = wanted ? (m_WantedHooks | ScriptHookBit(hook)) : (m_WantedHooks & ~ScriptHookBit(hook));
    if (hooks == m_WantedHooks) return;
    m_WantedHooks = static_cast<uint8_t>(hooks);
    ScriptRunner::Get().Refresh(this);
}

void ScriptComponent::SetEnabled(bool enabled) {
    if (m_Enabled == enabled) return;
    m_Enabled = enabled;
    if (IsDestroyed() || !HasGameObject() || !GetGameObject().ActiveInHierarchy()) return;
    if (enabled) {
        InternalActivate();
    } else if (m_Running) {
        // Unlike InternalDeactivate, disabling leaves the component's routines running.
        m_Running = false;
        ScriptRunner::Get().Remove(this);
        m_StartQueued = m_StartQueued && m_Started;
        GuardedCall([this] { OnDisable(); });
    }
}

void ScriptComponent::OnNativeDestroy() {
    if (m_Running) {
        m_Running = false;
        ScriptRunner::Get().Remove(this);
        GuardedCall([this] { OnDisable(); });
    }
    CoroutineRunner::Get().StopAll(this);
    // A component that never awoke gets no OnDestroy.
    if (m_Awoken) GuardedCall([this] { OnDestroy(); });
    Behaviour::OnNativeDestroy();
}

std::shared_ptr<Coroutine> ScriptComponent::StartCoroutine(std::shared_ptr<IEnumerator> routine) {
    // On an inactive object the given routine is dropped unrun. A disabled component on an active
    // object can still start one.
    if (IsDestroyed() || !HasGameObject() || !GetGameObject().ActiveInHierarchy()) {
        Debug::LogError(fmt::format("A routine cannot start on '{}': the object is inactive", GetName()));
        return CoroutineRunner::Get().Start(this, nullptr);
    }
    return CoroutineRunner::Get().Start(this, std::move(routine));
}

std::shared_ptr<Coroutine> ScriptComponent::StartCoroutine(Routine&& routine) {
    return StartCoroutine(std::make_shared<Routine>(std::move(routine)));
}

void ScriptComponent::StopCoroutine(const std::shared_ptr<Coroutine>& coroutine) { CoroutineRunner::Get().Stop(coroutine); }

void ScriptComponent::StopAllCoroutines() { CoroutineRunner::Get().StopAll(this); }

namespace {
// The parameters are taken by value because they must outlive the caller while the routine waits.
Routine InvokeAfter(std::function<void()> method, float delay) {
    co_yield WaitForSeconds(delay);
    method();
}
}  // namespace

void ScriptComponent::Invoke(std::function<void()> method, float delay) { StartCoroutine(InvokeAfter(std::move(method), delay)); }

}  // namespace Engine
