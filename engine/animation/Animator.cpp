/*
 * Plays one state at a time and writes its sampled curve values into the object's tree. Rebind and
 * Play choose the state by setting m_Current and m_Time, and Advance, which Update calls each
 * frame, moves the time on. All three end in Apply, which evaluates the curves and stores the
 * results. An m_Current of -1 means no state, and then Advance and Apply do nothing.
 */
#include "engine/animation/Animator.h"

#include "engine/animation/AnimatedProperty.h"
#include "engine/core/Debug.h"
#include "engine/core/TypeRegistry.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UIBehaviour.h"

#include <cmath>

namespace Engine {

QX_REGISTER_TYPE(Animator, ScriptComponent)

float AnimationCurveBinding::Evaluate(float t) const {
    if (keys.empty()) return 0;
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    for (size_t i = 1; i < keys.size(); ++i) {
        // Stops at the first key not before t, so a and b enclose t. Keys (0, 0) and (2, 10) give
        // 2.5 at t = 0.5.
        if (t > keys[i].time) continue;
        const AnimationKey& a = keys[i - 1];
        const AnimationKey& b = keys[i];
        float span = b.time - a.time;
        return span > 0 ? a.value + (b.value - a.value) * (t - a.time) / span : b.value;
    }
    return keys.back().value;
}

const AnimatorStateData* Animator::Find(const std::string& name) const {
    for (const auto& s : m_States)
        if (s.name == name) return &s;
    return nullptr;
}

void Animator::Awake() { Rebind(); }

void Animator::Rebind() {
    m_Current = -1;
    m_Time = 0;
    if (m_States.empty()) return;
    // An empty default name picks the first state, and so does a name that matches none.
    const AnimatorStateData* def = m_DefaultState.empty() ? &m_States.front() : Find(m_DefaultState);
    if (!def) def = &m_States.front();
    m_Current = static_cast<int>(def - m_States.data());
    Apply();
}

void Animator::Play(const std::string& stateName, int, float normalizedTime) {
    const AnimatorStateData* state = Find(stateName);
    if (!state) {
        Debug::LogWarning("Animator.GotoState: State could not be found");
        return;
    }
    int index = static_cast<int>(state - m_States.data());
    // Infinity, the default argument, means that no start point was given: the current state then
    // runs on untouched, while another state starts at 0. A finite value restarts even the current
    // state.
    bool restart = !std::isinf(normalizedTime) || index != m_Current;
    if (!restart) return;
    m_Current = index;
    m_Time = std::isinf(normalizedTime) ? 0 : normalizedTime * state->length;
    Apply();
}

void Animator::Update() { Advance(Time::DeltaTime()); }

void Animator::Advance(float dt) {
    if (m_Current < 0) return;
    // The time is left unwrapped here so that normalizedTime can count whole loops; Apply wraps
    // its own copy. For a looping state of length 2, a time of 5 reports 2.5 and samples at 1.
    m_Time += dt * m_Speed * m_States[static_cast<size_t>(m_Current)].speed;
    Apply();
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int) const {
    AnimatorStateInfo info;
    if (m_Current < 0) return info;
    const auto& s = m_States[static_cast<size_t>(m_Current)];
    info.name = s.name;
    info.length = s.length;
    info.loop = s.loop;
    info.normalizedTime = s.length > 0 ? m_Time / s.length : 1;
    return info;
}

bool Animator::HasState(int, const std::string& stateName) const { return Find(stateName) != nullptr; }

void Animator::Apply() {
    if (m_Current < 0 || !HasGameObject()) return;
    const auto& s = m_States[static_cast<size_t>(m_Current)];
    float t = m_Time;
    // A looping state wraps, so its exact end samples the start; any other holds its end. A length
    // of 0 leaves the time as it is.
    if (s.length > 0) t = s.loop ? std::fmod(t, s.length) : std::min(t, s.length);
    auto& registry = TypeRegistry::Get();
    for (const auto& curve : s.curves) {
        Transform* target = curve.path.empty() ? &GetTransform() : GetTransform().Find(curve.path);
        if (!target) continue;
        GameObject& go = target->GetGameObject();
        float value = curve.Evaluate(t);
        if (curve.type == "GameObject") {
            // SetActive is called only when the state would change, not on every frame.
            if (curve.property == "m_IsActive" && go.ActiveSelf() != (value > 0.5f)) go.SetActive(value > 0.5f);
            continue;
        }
        for (Component* c : go.Components()) {
            // IsA lets a curve name a base type as well as the exact component type.
            if (!registry.IsA(std::string(c->TypeName()), curve.type)) continue;
            if (AnimatedProperty::Write(*c, curve.property, value))
                if (auto* ui = dynamic_cast<UIBehaviour*>(c)) ui->OnDidApplyAnimationProperties();
            // Only the first component of a matching type is tried, even if it lacks the field.
            break;
        }
    }
}

// The current state and time are not among the fields; Awake sets them through Rebind.
void Animator::Fields(FieldVisitor& v) {
    ScriptComponent::Fields(v);
    v.Field("m_States", m_States);
    v.Field("m_DefaultState", m_DefaultState);
    v.Field("m_Speed", m_Speed);
}

}  // namespace Engine
