#pragma once
// The tween base: a component that moves a factor from 0 to 1 over `duration`
// seconds after `delay`, maps it through an ease (or its curve) and hands the eased
// factor to OnUpdate. Per-frame tweens advance in Update, per-physics-step tweens in
// FixedUpdate, externally driven ones only through Tick. Only an enabled tween
// advances; a once-style tween disables itself at the end of its pass.
#include "engine/animation/AnimationCurve.h"
#include "engine/animation/Ease.h"
#include "engine/core/Event.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ScriptComponent.h"

#include <string>
#include <typeinfo>

namespace Engine {

class Tweener : public ScriptComponent {
    QX_OBJECT("Tweener")
public:
    enum class UpdateStyle { PerFrame = 0, PerPhysicsStep = 1, External = 2 };
    enum class LoopStyle { Once = 0, Loop = 1, PingPong = 2 };

    // The members a tick never reads come first, so that the ones it does sit last,
    // next to the fields of the derived tweens that the value hooks write: advancing
    // a tween then touches as few cache lines as possible.
    std::string groupName;  // tweens of one group play together
    // Fired each time a once-style pass ends, after the tween disabled itself.
    Event<> onFinished;
    float startFactor = 0;
    int groupNumber = 0;  // Begin reuses a tween of group number 0
    AnimationCurve animationCurve;  // used when easeType is None; applied after the ease when it has keys

    float delay = 0;
    float duration = 1;
    LoopStyle loopStyle = LoopStyle::Once;
    EaseType easeType = EaseType::Linear;
    bool ignoreTimeScale = true;

private:
    friend struct TweenerStep;  // the tick, kept inlinable inside the engine
    void RecomputeAmount();
    // The frame loop calls only the hook of the tween's own style.
    void ApplyUpdateStyle();

    bool m_Started = false;  // packed beside ignoreTimeScale
    UpdateStyle m_UpdateStyle = UpdateStyle::PerFrame;
    double m_StartTime = 0;
    float m_AmountPerDelta = 1;
    float m_AmountDuration = 1;  // the duration m_AmountPerDelta was computed for
    float m_Factor = 0;

public:
    Tweener() { ApplyUpdateStyle(); }

    // Which engine tick advances the tween: per frame (Update), per physics step
    // (FixedUpdate) or none (External, only through Tick).
    UpdateStyle GetUpdateStyle() const { return m_UpdateStyle; }
    void SetUpdateStyle(UpdateStyle style) {
        m_UpdateStyle = style;
        ApplyUpdateStyle();
    }

    float GetFactor() const { return m_Factor; }
    void SetFactor(float f) { m_Factor = f; }
    bool IsStarted() const { return m_Started; }
    void SetStarted(bool started) { m_Started = started; }
    double StartTime() const { return m_StartTime; }
    // Signed 1/duration (1000 for duration <= 0); the sign is the play direction.
    float AmountPerDelta() {
        if (m_AmountDuration != duration) RecomputeAmount();
        return m_AmountPerDelta;
    }
    bool IsPlayingForward() const { return m_AmountPerDelta > 0; }

    // Clamps the factor to 0..1, eases it and hands it to OnUpdate.
    void Sample(float factor, bool isFinished);
    // Sets the direction; per-frame tweens are enabled and ticked at once,
    // per-physics-step ones only while time runs (time scale above 0).
    void Play(bool forward = true);
    void PlayForward() { Play(true); }
    void PlayReverse() { Play(false); }
    // Plays in the other direction from where it stands.
    void Toggle() { Play(!IsPlayingForward()); }
    void ResetToBeginning();
    void ResetToEnd();
    // One advance by `delta` seconds at clock time `now`. The engine calls it for
    // per-frame and per-physics-step tweens; a driver calls it for external ones.
    void Tick(float delta, double now);

    // Editor-style helpers: copy the animated property into from/to, or move it there.
    virtual void SetStartToCurrentValue() {}
    virtual void SetEndToCurrentValue() {}
    virtual void SetCurrentValueToStart() {}
    virtual void SetCurrentValueToEnd() {}

    // A tween of kind T on `go` with the duration set, started = false, factor 0 and
    // enabled: an existing T of group number 0 is reused, otherwise one is added.
    template <class T>
    static Ref<T> Begin(GameObject& go, float duration);

    void Fields(FieldVisitor& v) override;

protected:
    // The eased factor of every sample; isFinished on the last one of a once-style pass.
    virtual void OnUpdate(float factor, bool isFinished) = 0;

    void Awake() override { m_Factor = startFactor; }
    void Update() override;
    void FixedUpdate() override;
    void OnDisable() override { m_Started = false; }

};

template <class T>
Ref<T> Tweener::Begin(GameObject& go, float duration) {
    Ref<T> tween;
    for (auto& candidate : go.GetComponents<T>())
        if (typeid(*candidate.Get()) == typeid(T) && candidate->groupNumber == 0) {
            tween = candidate;
            break;
        }
    if (!tween) tween = go.AddComponent<T>();
    tween->m_Started = false;
    tween->m_Factor = 0;
    tween->duration = duration;
    tween->AmountPerDelta();
    tween->SetEnabled(true);
    return tween;
}

}  // namespace Engine

QX_ENUM_NAME(Engine::Tweener::UpdateStyle, "Tweener.UpdateStyle")
QX_ENUM_NAME(Engine::Tweener::LoopStyle, "Tweener.LoopStyle")
