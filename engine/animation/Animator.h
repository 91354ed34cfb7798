#pragma once
// Animator: plays named states. A state has a length, may loop, and animates float
// fields of components in the object's tree through key-framed curves (linear
// between keys); the property "m_IsActive" of type "GameObject" switches an object
// on (value > 0.5) or off. Playing the state that already plays does not restart it.
#include "engine/core/FieldVisitor.h"
#include "engine/scene/ScriptComponent.h"

#include <limits>
#include <string>
#include <vector>

namespace Engine {

struct AnimationKey {
    float time = 0;
    float value = 0;
    void Fields(FieldVisitor& v) {
        v.Field("time", time);
        v.Field("value", value);
    }
};

struct AnimationCurveBinding {
    std::string path;      // "/"-separated below the animator's object; empty for the object itself
    std::string type;      // component type name, or "GameObject"
    std::string property;  // serialised float field, optionally with ".x"/".a" for a component
    std::vector<AnimationKey> keys;
    float Evaluate(float time) const;
    void Fields(FieldVisitor& v) {
        v.Field("path", path);
        v.Field("type", type);
        v.Field("property", property);
        v.Field("keys", keys);
    }
};

struct AnimatorStateData {
    std::string name;
    float length = 1;
    bool loop = false;
    float speed = 1;
    std::vector<AnimationCurveBinding> curves;
    void Fields(FieldVisitor& v) {
        v.Field("name", name);
        v.Field("length", length);
        v.Field("loop", loop);
        v.Field("speed", speed);
        v.Field("curves", curves);
    }
};

struct AnimatorStateInfo {
    std::string name;
    float normalizedTime = 0;  // whole loops plus the fraction of the current one
    float length = 0;
    bool loop = false;
    bool IsName(const std::string& n) const { return name == n; }
};

class Animator : public ScriptComponent {
    QX_OBJECT("Animator")
public:
    // Starts the state; normalizedTime (0..1) restarts it at that point even when it already plays.
    void Play(const std::string& stateName, int layer = -1, float normalizedTime = -std::numeric_limits<float>::infinity());
    // Back to the default state at its start, with its values applied.
    void Rebind();
    // Moves the current state on by deltaTime seconds (what every frame does with the frame time).
    void Advance(float deltaTime);
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer = 0) const;
    bool HasState(int layer, const std::string& stateName) const;
    float GetSpeed() const { return m_Speed; }
    void SetSpeed(float s) { m_Speed = s; }
    std::vector<AnimatorStateData>& States() { return m_States; }

    void Fields(FieldVisitor& v) override;

protected:
    void Awake() override;
    void Update() override;

private:
    const AnimatorStateData* Find(const std::string& name) const;
    void Apply();

    std::vector<AnimatorStateData> m_States;
    std::string m_DefaultState;
    float m_Speed = 1;
    int m_Current = -1;
    float m_Time = 0;
};

}  // namespace Engine
