#include "engine/animation/Tweener.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"
#include "engine/runtime/Time.h"

#include <cmath>

namespace Engine {

namespace {
// The base is abstract: registered for its fields and for IsA, without a factory.
struct TweenerRegistration {
    TweenerRegistration() {
        auto& r = TypeRegistry::Get();
        r.Register({Tweener::StaticTypeName, ScriptComponent::StaticTypeName, nullptr});
        r.RegisterEnum("Tweener.UpdateStyle", {{"PerFrame", 0}, {"PerPhysicsStep", 1}, {"External", 2}});
        r.RegisterEnum("Tweener.LoopStyle", {{"Once", 0}, {"Loop", 1}, {"PingPong", 2}});
    }
} g_TweenerRegistration;
}  // namespace

void Tweener::Fields(FieldVisitor& v) {
    ScriptComponent::Fields(v);
    v.Field("groupName", groupName);
    v.Field("groupNumber", groupNumber);
    v.Field("delay", delay);
    v.Field("duration", duration);
    v.Field("updateStyle", m_UpdateStyle);
    ApplyUpdateStyle();
    v.Field("loopStyle", loopStyle);
    v.Field("easeType", easeType);
    v.Field("animationCurve", animationCurve);
    v.Field("ignoreTimeScale", ignoreTimeScale);
    v.Field("startFactor", startFactor);
}

void Tweener::ApplyUpdateStyle() {
    SetHookWanted(ScriptHook::Update, m_UpdateStyle == UpdateStyle::PerFrame);
    SetHookWanted(ScriptHook::FixedUpdate, m_UpdateStyle == UpdateStyle::PerPhysicsStep);
}

void Tweener::RecomputeAmount() {
    m_AmountDuration = duration;
    const float magnitude = duration > 0 ? 1.0f / duration : 1000.0f;
    m_AmountPerDelta = m_AmountPerDelta < 0 ? -magnitude : magnitude;
}

// The body of sampling and ticking. Its functions are inline so that the frame's
// Update reaches the hook without the calls an exported function costs.
struct TweenerStep {
    static float Eased(const Tweener& t, float factor) {
        float f = factor < 0 ? 0 : (factor > 1 ? 1 : factor);
        if (t.easeType != EaseType::None) f = Ease::Evaluate(t.easeType, f);
        if (!t.animationCurve.Keys().empty()) f = t.animationCurve.Evaluate(f);
        return f;
    }
    static void Tick(Tweener& t, float delta, double now);
};

void Tweener::Sample(float factor, bool isFinished) { OnUpdate(TweenerStep::Eased(*this, factor), isFinished); }

void Tweener::Play(bool forward) {
    const float magnitude = std::fabs(AmountPerDelta());
    m_AmountPerDelta = forward ? magnitude : -magnitude;
    // The tick at play takes the start time and samples where the tween stands; it
    // adds no time, which the frame's own tick counts (else a running tween would
    // jump by a frame each time it is played).
    switch (m_UpdateStyle) {
        case UpdateStyle::PerFrame:
            SetEnabled(true);
            Tick(0, ignoreTimeScale ? Time::UnscaledTime() : Time::GetTime());
            break;
        case UpdateStyle::PerPhysicsStep:
            if (Time::TimeScale() > 0) {
                SetEnabled(true);
                Tick(0, Time::FixedTime());
            }
            break;
        case UpdateStyle::External:
            break;
    }
}

void Tweener::ResetToBeginning() {
    m_Started = false;
    m_Factor = 0;
    Sample(0, false);
}

void Tweener::ResetToEnd() {
    m_Started = false;
    m_Factor = 1;
    Sample(1, false);
}

void Tweener::Update() {
    if (m_UpdateStyle != UpdateStyle::PerFrame) return;
    if (ignoreTimeScale) TweenerStep::Tick(*this, Time::UnscaledDeltaTime(), Time::UnscaledTime());
    else TweenerStep::Tick(*this, Time::DeltaTime(), Time::GetTime());
}

void Tweener::FixedUpdate() {
    if (m_UpdateStyle != UpdateStyle::PerPhysicsStep) return;
    // Physics steps run on the fixed clock. A step lasts the fixed delta of scaled
    // time, which is fixed delta / time scale unscaled (no steps run at time scale 0).
    const float scale = Time::TimeScale();
    const float step = ignoreTimeScale ? (scale > 0 ? Time::FixedDeltaTime() / scale : 0.0f) : Time::FixedDeltaTime();
    TweenerStep::Tick(*this, step, Time::FixedTime());
}

inline void TweenerStep::Tick(Tweener& t, float delta, double now) {
    if (!t.m_Started) {
        // The play begins at this instant: the time before it does not count.
        delta = 0;
        t.m_Started = true;
        t.m_StartTime = now + t.delay;
    }
    if (now < t.m_StartTime) return;
    // Only the part of the step after the delay counts, so a pass lasts its duration
    // whatever the frame rate.
    const double sinceStart = now - t.m_StartTime;
    if (sinceStart < delta) delta = static_cast<float>(sinceStart);
    const float amount = t.AmountPerDelta();
    if (t.duration <= 0) t.m_Factor += amount > 0 ? 1.0f : -1.0f;  // a pass of no length ends at once
    else t.m_Factor += delta * amount;

    switch (t.loopStyle) {
        case Tweener::LoopStyle::Once:
            // The pass ends when the factor reaches the end it runs to, or leaves 0..1.
            if (t.duration <= 0 || (amount > 0 ? t.m_Factor >= 1 : t.m_Factor <= 0) || t.m_Factor > 1 || t.m_Factor < 0) {
                t.m_Factor = t.m_Factor < 0 ? 0 : (t.m_Factor > 1 ? 1 : t.m_Factor);
                t.OnUpdate(Eased(t, t.m_Factor), true);
                if (t.IsDestroyed()) return;
                t.SetEnabled(false);
                t.onFinished.Invoke();
                return;
            }
            break;
        case Tweener::LoopStyle::Loop:
            // Either direction wraps, so a reversed loop keeps running too.
            if (t.m_Factor > 1 || t.m_Factor < 0) t.m_Factor -= std::floor(t.m_Factor);
            break;
        case Tweener::LoopStyle::PingPong:
            if (t.m_Factor > 1) {
                t.m_Factor = 1 - (t.m_Factor - std::floor(t.m_Factor));
                t.m_AmountPerDelta = -t.m_AmountPerDelta;
            } else if (t.m_Factor < 0) {
                t.m_Factor = -t.m_Factor;
                t.m_Factor -= std::floor(t.m_Factor);
                t.m_AmountPerDelta = -t.m_AmountPerDelta;
            }
            break;
    }
    t.OnUpdate(Eased(t, t.m_Factor), false);
}


void Tweener::Tick(float delta, double now) { TweenerStep::Tick(*this, delta, now); }

}  // namespace Engine
