// Each ease family at a few factors against values worked out by hand from the
// standard formulas, and the ends every ease must meet.
#include "engine/animation/Ease.h"
#include "engine/core/TypeRegistry.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Engine::Ease;
using Engine::EaseType;

struct Point {
    EaseType ease;
    float t;
    float expected;
};

// Hand values: quad-in 0.5² = 0.25; quad-out 1-(0.5)² = 0.75; cubic-in-out at 0.25
// = 4·0.25³ = 0.0625; quart-out 1-(1-0.5)⁴ = 0.9375; quint-in 0.5⁵ = 0.03125;
// sine-out sin(π/4); expo-in 2^(10·(0.5-1)) = 2^-5; circ-out √(1-0.25) = 0.8660254;
// bounce-out at 0.2 = 7.5625·0.04 = 0.3025; back-in at 0.5 = 0.25·(2.70158·0.5-1.70158)
// = -0.0876975; elastic-out at 0.5 = 2^-5·sin((0.5-0.075)·2π/0.3) + 1.
const Point kPoints[] = {
    {EaseType::QuadIn, 0.5f, 0.25f},
    {EaseType::QuadOut, 0.5f, 0.75f},
    {EaseType::QuadInOut, 0.25f, 0.125f},
    {EaseType::QuadInOut, 0.75f, 0.875f},
    {EaseType::CubicIn, 0.5f, 0.125f},
    {EaseType::CubicOut, 0.5f, 0.875f},
    {EaseType::CubicInOut, 0.25f, 0.0625f},
    {EaseType::QuartIn, 0.5f, 0.0625f},
    {EaseType::QuartOut, 0.5f, 0.9375f},
    {EaseType::QuartInOut, 0.25f, 0.03125f},
    {EaseType::QuintIn, 0.5f, 0.03125f},
    {EaseType::QuintOut, 0.5f, 0.96875f},
    {EaseType::QuintInOut, 0.75f, 0.984375f},
    {EaseType::SineIn, 0.5f, 1 - std::cos(3.14159265f / 4)},
    {EaseType::SineOut, 0.5f, std::sin(3.14159265f / 4)},
    {EaseType::SineInOut, 0.25f, 0.5f * (1 - std::cos(3.14159265f / 4))},
    {EaseType::ExpoIn, 0.5f, 0.03125f},
    {EaseType::ExpoOut, 0.5f, 0.96875f},
    {EaseType::ExpoInOut, 0.25f, 0.015625f},
    {EaseType::CircIn, 0.5f, 1 - 0.8660254f},
    {EaseType::CircOut, 0.5f, 0.8660254f},
    {EaseType::CircInOut, 0.25f, 0.5f * (1 - 0.8660254f)},
    {EaseType::Linear, 0.3f, 0.3f},
    {EaseType::None, 0.3f, 0.3f},
    {EaseType::BounceOut, 0.2f, 0.3025f},
    {EaseType::BounceOut, 0.5f, 0.765625f},
    {EaseType::BounceIn, 0.8f, 1 - 0.3025f},
    {EaseType::BounceInOut, 0.25f, 0.5f * (1 - 0.765625f)},
    {EaseType::BackIn, 0.5f, -0.0876975f},
    {EaseType::BackOut, 0.5f, 1.0876975f},
    {EaseType::BackInOut, 0.5f, 0.5f},
    {EaseType::ElasticOut, 0.5f, 1 + 0.03125f * std::sin((0.5f - 0.075f) * 2 * 3.14159265f / 0.3f)},
    {EaseType::ElasticIn, 0.5f, -0.03125f * std::sin((-0.5f - 0.075f) * 2 * 3.14159265f / 0.3f)},
    {EaseType::ElasticInOut, 0.5f, 0.5f},
    {EaseType::ElasticInOut, 0.75f, 1 + 0.5f * std::exp2(-5.0f) * std::sin((0.5f - 0.1125f) * 2 * 3.14159265f / 0.45f)},
    {EaseType::Punch, 0.05f, std::exp2(-0.5f) * std::sin(0.05f * 2 * 3.14159265f / 0.3f)},
};

TEST(Ease, EachFamilyMatchesHandValues) {
    // A failure prints the ease by its registered name with the factor, as the loop alone would
    // not tell which row broke.
    for (const Point& p : kPoints)
        EXPECT_NEAR(Ease::Evaluate(p.ease, p.t), p.expected, 1e-5f)
            << Engine::TypeRegistry::Get().EnumMemberName("EaseType", static_cast<int>(p.ease)) << " at " << p.t;
}

TEST(Ease, EveryEaseStartsAtZeroAndEndsAtOneExceptPunch) {
    // Runs by number over the whole enum, so an ease added within Count is checked here even
    // without a row in the table.
    for (int i = 0; i < Ease::Count; ++i) {
        const auto type = static_cast<EaseType>(i);
        const std::string name = Engine::TypeRegistry::Get().EnumMemberName("EaseType", i);
        // The plain formula does not reach its ends for every ease: expo-in at 0 gives 2^-10,
        // about 0.00098, which is outside this tolerance. Such eases need their ends handled
        // apart.
        EXPECT_NEAR(Ease::Evaluate(type, 0), 0, 1e-4f) << name;
        // Punch is a fading swing around zero, so it comes back to 0 instead of arriving at 1.
        EXPECT_NEAR(Ease::Evaluate(type, 1), type == EaseType::Punch ? 0.0f : 1.0f, 1e-4f) << name;
    }
}

TEST(Ease, SpringOvershootsThenSettles) {
    float peak = 0;
    // Spring has no row in the table, so its shape is checked instead: the highest of 101 evenly
    // spaced samples must pass 1, and the end must still land on it.
    for (int i = 0; i <= 100; ++i) peak = std::fmax(peak, Ease::Evaluate(EaseType::Spring, i / 100.0f));
    EXPECT_GT(peak, 1.0f);
    EXPECT_NEAR(Ease::Evaluate(EaseType::Spring, 1), 1.0f, 1e-6f);
}

TEST(Ease, MembersAreNamedInTheirFixedOrder) {
    auto& r = Engine::TypeRegistry::Get();
    // An unknown name becomes -1, which matches none of the expected numbers. Seven families of
    // three take 1 to 21 and three more take 24 to 32, so a member inserted anywhere among them
    // shifts at least Punch and fails the test.
    EXPECT_EQ(r.EnumValue("EaseType", "QuadIn").value_or(-1), 1);
    EXPECT_EQ(r.EnumValue("EaseType", "CircInOut").value_or(-1), 21);
    EXPECT_EQ(r.EnumValue("EaseType", "Linear").value_or(-1), 22);
    EXPECT_EQ(r.EnumValue("EaseType", "Spring").value_or(-1), 23);
    EXPECT_EQ(r.EnumValue("EaseType", "BounceIn").value_or(-1), 24);
    EXPECT_EQ(r.EnumValue("EaseType", "ElasticInOut").value_or(-1), 32);
    EXPECT_EQ(r.EnumValue("EaseType", "Punch").value_or(-1), 33);
    // Values outside the list ease linearly rather than crash.
    EXPECT_FLOAT_EQ(Ease::Evaluate(static_cast<EaseType>(99), 0.4f), 0.4f);
}

}  // namespace
