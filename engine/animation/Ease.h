#pragma once
// Ease functions: each maps a linear factor in 0..1 to an eased factor that starts
// at 0 and ends at 1 (punch starts and ends at 0: a knock that settles back).
// The member order is fixed: content stores the numbers.
#include "engine/core/FieldVisitor.h"

namespace Engine {

enum class EaseType {
    None = 0,
    QuadIn, QuadOut, QuadInOut,
    CubicIn, CubicOut, CubicInOut,
    QuartIn, QuartOut, QuartInOut,
    QuintIn, QuintOut, QuintInOut,
    SineIn, SineOut, SineInOut,
    ExpoIn, ExpoOut, ExpoInOut,
    CircIn, CircOut, CircInOut,
    Linear = 22,
    Spring = 23,
    BounceIn, BounceOut, BounceInOut,
    BackIn, BackOut, BackInOut,
    ElasticIn, ElasticOut, ElasticInOut,
    Punch = 33,
};

class Ease {
public:
    using Function = float (*)(float);
    static constexpr int Count = 34;

    // The function of an ease; None and values outside the list give the identity.
    static Function Get(EaseType type) {
        const unsigned i = static_cast<unsigned>(type);
        return i < static_cast<unsigned>(Count) ? s_Functions[i] : s_Functions[0];
    }
    static float Evaluate(EaseType type, float t) { return Get(type)(t); }

private:
    static const Function s_Functions[Count];
};

}  // namespace Engine

QX_ENUM_NAME(Engine::EaseType, "EaseType")
