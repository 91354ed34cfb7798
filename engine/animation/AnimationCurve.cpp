/*
 * Builds key-frame curves and samples them. Evaluate relies on keys in ascending time order, which
 * AddKey keeps but the constructor does not establish.
 */
#include "engine/animation/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace Engine {

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    // Keys at the same time get slope 0 instead of a division by zero; (0, 0) to (2, 10) gives 5.
    float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0;
    return AnimationCurve({{t0, v0, 0, slope}, {t1, v1, slope, 0}});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) { return AnimationCurve({{t0, v0, 0, 0}, {t1, v1, 0, 0}}); }

void AnimationCurve::AddKey(Keyframe k) {
    // A key whose time is already present goes in before the existing one.
    auto it = std::lower_bound(m_Keys.begin(), m_Keys.end(), k.time, [](const Keyframe& a, float t) { return a.time < t; });
    m_Keys.insert(it, k);
}

float AnimationCurve::Evaluate(float t) const {
    if (m_Keys.empty()) return 0;
    if (t <= m_Keys.front().time) return m_Keys.front().value;
    if (t >= m_Keys.back().time) return m_Keys.back().value;
    size_t i = 1;
    while (i < m_Keys.size() && m_Keys[i].time < t) ++i;
    const Keyframe& a = m_Keys[i - 1];
    const Keyframe& b = m_Keys[i];
    float dt = b.time - a.time;
    if (dt <= 0) return b.value;
    if (std::isinf(a.outTangent) || std::isinf(b.inTangent)) return a.value;  // a step
    float s = (t - a.time) / dt;
    float s2 = s * s, s3 = s2 * s;
    float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s, h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
    // Tangents are per unit of time while s runs 0..1, hence the factor dt.
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

}  // namespace Engine
