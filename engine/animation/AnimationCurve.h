#pragma once
// A curve of key frames with tangents, evaluated by cubic Hermite interpolation
// between keys and held flat before the first and after the last key.
#include "engine/core/FieldVisitor.h"

#include <vector>

namespace Engine {

struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
    void Fields(FieldVisitor& v) {
        v.Field("time", time);
        v.Field("value", value);
        v.Field("inSlope", inTangent);
        v.Field("outSlope", outTangent);
    }
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys) : m_Keys(std::move(keys)) {}
    // A straight line from (t0, v0) to (t1, v1).
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    // Flat at both ends, smooth in between.
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);

    // 0 for a curve without keys.
    float Evaluate(float time) const;
    const std::vector<Keyframe>& Keys() const { return m_Keys; }
    void AddKey(Keyframe k);
    void Fields(FieldVisitor& v) { v.Field("m_Curve", m_Keys); }

private:
    std::vector<Keyframe> m_Keys;
};

}  // namespace Engine
