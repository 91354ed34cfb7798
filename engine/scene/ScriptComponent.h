#pragma once
// ScriptComponent: a behaviour with the engine's lifecycle hooks and routines.
// Order: Awake (on the first activation), OnEnable, Start (before the first Update),
// FixedUpdate / Update / LateUpdate each frame, OnDisable, OnDestroy.
#include "engine/runtime/IEnumerator.h"
#include "engine/runtime/Routine.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/ScriptHooks.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Engine {

class Coroutine;

class ScriptComponent : public Behaviour {
    QX_OBJECT("ScriptComponent")
public:
    ~ScriptComponent() override;
    void SetEnabled(bool enabled) override;

    std::shared_ptr<Coroutine> StartCoroutine(std::shared_ptr<IEnumerator> routine);
    std::shared_ptr<Coroutine> StartCoroutine(Routine&& routine);
    void StopCoroutine(const std::shared_ptr<Coroutine>& coroutine);
    void StopAllCoroutines();

    // Calls the method after `delay` seconds, as a routine of this component.
    void Invoke(std::function<void()> method, float delay);

    bool HasAwoken() const { return m_Awoken; }
    bool HasStarted() const { return m_Started; }

    // Records which per-frame hooks the exact type T overrides; a component made
    // without it (never by the engine's own creators) is given every hook.
    template <class T>
    static void InternalConstructedAs(T& self) {
        static_cast<ScriptComponent&>(self).m_TypeHooks = ScriptHookProbe::OverriddenHooks<T>();
    }
    uint8_t InternalTypeHooks() const { return m_TypeHooks; }

    void InternalActivate() override;
    void InternalDeactivate(bool destroying) override;
    void InternalStart();
    bool InternalIsRunning() const { return m_Running; }

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    void OnNativeDestroy() override;

    // Whether this instance wants a per-frame hook its type overrides, for a type
    // whose hook has nothing to do for some instances (it keeps its place in the order).
    void SetHookWanted(ScriptHook hook, bool wanted);

private:
    friend class ScriptRunner;
    friend struct ScriptHookProbe;
    bool m_Awoken = false;
    bool m_Started = false;
    bool m_Running = false;  // OnEnable has run and OnDisable has not
    bool m_StartQueued = false;
    uint32_t m_RunnerGeneration = 0;  // the runner's generation while on its lists, else 0
    uint8_t m_TypeHooks = kAllScriptHooks;
    uint8_t m_WantedHooks = kAllScriptHooks;
    int m_HookSlots[kScriptHookCount] = {-1, -1, -1};  // places in the runner's hook lists
    int m_StartSlot = -1;  // place in the runner's start queue while queued
};

}  // namespace Engine
