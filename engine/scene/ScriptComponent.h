#pragma once
// ScriptComponent: a behaviour with the engine's lifecycle hooks and routines.
// Order: Awake (on the first activation), OnEnable, Start (before the first Update),
// FixedUpdate / Update / LateUpdate each frame, OnDisable, OnDestroy.
#include "engine/runtime/IEnumerator.h"
#include "engine/runtime/Routine.h"
#include "engine/scene/Behaviour.h"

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

private:
    friend class ScriptRunner;
    bool m_Awoken = false;
    bool m_Started = false;
    bool m_Running = false;  // OnEnable has run and OnDisable has not
    bool m_StartQueued = false;
    int m_RunnerSlot = -1;
    int m_StartSlot = -1;  // place in the runner's start queue while queued
};

}  // namespace Engine
