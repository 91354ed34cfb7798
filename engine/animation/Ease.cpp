/*
 * Holds the formulas behind the ease types and the table that Ease::Get indexes by the number of
 * an EaseType. In the families, the In form starts slowly, the Out form ends slowly, and the InOut
 * form joins a half-size copy of each at t = 0.5. The functions expect t in 0..1 and do not clamp
 * it themselves, which the tween code does before it calls them. A static object registers the
 * names of the same numbers with the type registry.
 */
#include "engine/animation/Ease.h"

#include "engine/core/TypeRegistry.h"

#include <cmath>

namespace Engine {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kBack = 1.70158f;  // about a 10% overshoot
// Length of one sine wave in units of t, so a little over three waves fit in a pass.
constexpr float kElasticPeriod = 0.3f;

float Identity(float t) { return t; }

float QuadIn(float t) { return t * t; }
float QuadOut(float t) { return -t * (t - 2); }
// Doubling t gives each half its own range: 0.25 becomes 0.5 and yields 0.125, and 0.75 becomes
// 1.5 and yields 0.875. Both branches meet at 0.5.
float QuadInOut(float t) {
    t *= 2;
    if (t < 1) return 0.5f * t * t;
    t -= 1;
    return -0.5f * (t * (t - 2) - 1);
}

float CubicIn(float t) { return t * t * t; }
float CubicOut(float t) {
    t -= 1;
    return t * t * t + 1;
}
float CubicInOut(float t) {
    t *= 2;
    if (t < 1) return 0.5f * t * t * t;
    // Moves the second half to -1..0, where the cube climbs to 0: t = 0.75 becomes -0.5 and yields
    // 0.9375.
    t -= 2;
    return 0.5f * (t * t * t + 2);
}

float QuartIn(float t) { return t * t * t * t; }
float QuartOut(float t) {
    t -= 1;
    // An even power drops the sign of t - 1, so this is negated, where the cubic and quintic
    // simply add 1.
    return -(t * t * t * t - 1);
}
float QuartInOut(float t) {
    t *= 2;
    if (t < 1) return 0.5f * t * t * t * t;
    t -= 2;
    return -0.5f * (t * t * t * t - 2);
}

float QuintIn(float t) { return t * t * t * t * t; }
float QuintOut(float t) {
    t -= 1;
    return t * t * t * t * t + 1;
}
float QuintInOut(float t) {
    t *= 2;
    if (t < 1) return 0.5f * t * t * t * t * t;
    t -= 2;
    return 0.5f * (t * t * t * t * t + 2);
}

float SineIn(float t) { return 1 - std::cos(t * kPi / 2); }
float SineOut(float t) { return std::sin(t * kPi / 2); }
float SineInOut(float t) { return -0.5f * (std::cos(kPi * t) - 1); }

// The power is still about 0.001 at t = 0, so the start is pinned to exactly 0; ExpoOut pins its
// end likewise.
float ExpoIn(float t) { return t <= 0 ? 0 : std::exp2(10 * (t - 1)); }
float ExpoOut(float t) { return t >= 1 ? 1 : 1 - std::exp2(-10 * t); }
float ExpoInOut(float t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    t *= 2;
    if (t < 1) return 0.5f * std::exp2(10 * (t - 1));
    return 0.5f * (2 - std::exp2(-10 * (t - 1)));
}

// fmax keeps a t slightly outside the range from giving the root of a negative number.
float CircIn(float t) { return 1 - std::sqrt(std::fmax(0.0f, 1 - t * t)); }
float CircOut(float t) {
    t -= 1;
    return std::sqrt(std::fmax(0.0f, 1 - t * t));
}
float CircInOut(float t) {
    t *= 2;
    if (t < 1) return -0.5f * (std::sqrt(std::fmax(0.0f, 1 - t * t)) - 1);
    t -= 2;
    return 0.5f * (std::sqrt(std::fmax(0.0f, 1 - t * t)) + 1);
}

// A damped overshoot that settles on 1.
float Spring(float t) {
    // At t = 1 the sine term and the extra gain both vanish, leaving exactly 1. A t above 1 would
    // raise a negative base to a fractional power and give NaN.
    return (std::sin(t * kPi * (0.2f + 2.5f * t * t * t)) * std::pow(1 - t, 2.2f) + t) * (1 + 1.2f * (1 - t));
}

// Four parabolas of equal steepness, 7.5625 being 2.75 squared. The first rises from 0 to 1 at t =
// 1 / 2.75; the later ones dip to 0.75, 0.9375 and 0.984375 and return to 1 at each border, so the
// pieces join without a jump.
float BounceOut(float t) {
    if (t < 1 / 2.75f) return 7.5625f * t * t;
    if (t < 2 / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}
float BounceIn(float t) { return 1 - BounceOut(1 - t); }
float BounceInOut(float t) { return t < 0.5f ? BounceIn(t * 2) * 0.5f : BounceOut(t * 2 - 1) * 0.5f + 0.5f; }

// Negative early on, which is the pull back before the move: t = 0.5 gives about -0.088.
float BackIn(float t) { return t * t * ((kBack + 1) * t - kBack); }
float BackOut(float t) {
    t -= 1;
    return t * t * ((kBack + 1) * t + kBack) + 1;
}
float BackInOut(float t) {
    // Each half is scaled by 0.5, which would shrink the overshoot; the larger factor keeps it
    // near 10% of the whole range.
    const float s = kBack * 1.525f;
    t *= 2;
    if (t < 1) return 0.5f * (t * t * ((s + 1) * t - s));
    t -= 2;
    return 0.5f * (t * t * ((s + 1) * t + s) + 2);
}

float ElasticIn(float t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    const float s = kElasticPeriod / 4;
    t -= 1;
    return -(std::exp2(10 * t) * std::sin((t - s) * (2 * kPi) / kElasticPeriod));
}
float ElasticOut(float t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    // A quarter-wave shift makes the sine -1 at t = 0, so the curve leaves 0 without a jump. At t
    // = 1 a small remainder of the wave is left, hence the early return above.
    const float s = kElasticPeriod / 4;
    return std::exp2(-10 * t) * std::sin((t - s) * (2 * kPi) / kElasticPeriod) + 1;
}
float ElasticInOut(float t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    const float p = kElasticPeriod * 1.5f;
    const float s = p / 4;
    // Now -1..1, with the halves meeting at 0, where both give 0.5.
    t = t * 2 - 1;
    if (t < 0) return -0.5f * (std::exp2(10 * t) * std::sin((t - s) * (2 * kPi) / p));
    return std::exp2(-10 * t) * std::sin((t - s) * (2 * kPi) / p) * 0.5f + 1;
}

// A knock of amplitude 1 that dies away and ends where it started.
float Punch(float t) {
    if (t <= 0 || t >= 1) return 0;
    // A quarter wave in, at t = 0.075, this is about 0.59; the opposite swing at 0.225 is about
    // -0.21.
    return std::exp2(-10 * t) * std::sin(t * (2 * kPi) / kElasticPeriod);
}

}  // namespace

// The order must match the numbers of EaseType, since Get uses the value as the index. A new ease
// needs its entry here, in the enum, in Count and in the registered names.
const Ease::Function Ease::s_Functions[Ease::Count] = {
    Identity,                               // None: the caller uses its curve
    QuadIn,    QuadOut,    QuadInOut,       //
    CubicIn,   CubicOut,   CubicInOut,      //
    QuartIn,   QuartOut,   QuartInOut,      //
    QuintIn,   QuintOut,   QuintInOut,      //
    SineIn,    SineOut,    SineInOut,       //
    ExpoIn,    ExpoOut,    ExpoInOut,       //
    CircIn,    CircOut,    CircInOut,       //
    Identity,                               // Linear
    Spring,                                 //
    BounceIn,  BounceOut,  BounceInOut,     //
    BackIn,    BackOut,    BackInOut,       //
    ElasticIn, ElasticOut, ElasticInOut,    //
    Punch,
};

namespace {

// The constructor of the object below registers the names during static initialisation, so nothing
// has to call it.
struct EaseEnumNames {
    EaseEnumNames() {
        TypeRegistry::Get().RegisterEnum(
            "EaseType",
            {{"None", 0},        {"QuadIn", 1},       {"QuadOut", 2},       {"QuadInOut", 3},    {"CubicIn", 4},
             {"CubicOut", 5},    {"CubicInOut", 6},   {"QuartIn", 7},       {"QuartOut", 8},     {"QuartInOut", 9},
             {"QuintIn", 10},    {"QuintOut", 11},    {"QuintInOut", 12},   {"SineIn", 13},      {"SineOut", 14},
             {"SineInOut", 15},  {"ExpoIn", 16},      {"ExpoOut", 17},      {"ExpoInOut", 18},   {"CircIn", 19},
             {"CircOut", 20},    {"CircInOut", 21},   {"Linear", 22},       {"Spring", 23},      {"BounceIn", 24},
             {"BounceOut", 25},  {"BounceInOut", 26}, {"BackIn", 27},       {"BackOut", 28},     {"BackInOut", 29},
             {"ElasticIn", 30},  {"ElasticOut", 31},  {"ElasticInOut", 32}, {"Punch", 33}});
    }
} g_EaseEnumNames;

}  // namespace

}  // namespace Engine
