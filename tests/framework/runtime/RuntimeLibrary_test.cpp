/*
 * Covers three small runtime helpers: conversions between angles and vectors, removal of special
 * characters from text, and the component that clears effects when they are shown again. The first
 * two are plain calls checked against fixed results, except that the character pattern is shared
 * static state which a test changes and must put back. The effect test needs the player, because
 * clearing depends on frames and fixed steps passing in a certain order.
 */
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/GameObject.h"
#include "framework/runtime/AutoClear_Fx.h"
#include "framework/runtime/NMath.h"
#include "framework/runtime/String_extension.h"
#include "support/PlayerFixture.h"

namespace {

using Tavlen::NMath;
using Tavlen::String_extension;

TEST(NMathTest, AngleOfVectorIsSignedFromTheXAxis) {
    struct Case {
        Engine::Vector2 v;
        float degrees;
    };
    // The edges are the point here: the negative x axis gives 180, not -180, and the zero vector
    // gives 0. In the last case the small y lowers the angle by about 0.0029 degrees from 180.
    const Case cases[] = {{{1, 0}, 0},     {{0, 1}, 90},    {{0, -1}, -90}, {{-1, 0}, 180},  {{1, 1}, 45},
                          {{-1, -1}, -135}, {{3, -3}, -45}, {{0, 0}, 0},     {{-2, 0.0001f}, 179.99713f}};
    for (const auto& c : cases) EXPECT_NEAR(NMath::GetAngFromVec2(c.v), c.degrees, 1e-3) << c.v.x << "," << c.v.y;
}

TEST(NMathTest, VectorsFromAnglesAreUnitVectorsAndRoundTrip) {
    // These angles all lie between -180 and 180, where the round trip gives back the same number.
    // An angle of 270 would return as -90.
    for (float deg : {-170.0f, -90.0f, 0.0f, 30.0f, 90.0f, 135.0f}) {
        Engine::Vector2 v = NMath::GetVec2FromAng(deg);
        EXPECT_NEAR(v.magnitude(), 1.0f, 1e-5);
        EXPECT_NEAR(NMath::GetAngFromVec2(v), deg, 1e-3);
        Engine::Vector2 r = NMath::GetVec2FromRad(deg * 0.017453292f);
        EXPECT_NEAR(r.x, v.x, 1e-6);
        EXPECT_NEAR(r.y, v.y, 1e-6);
    }
}

TEST(StringExtensionTest, SpecialCharacterPatternHoldsThe57Characters) {
    const std::string& p = String_extension::_replaceSpecialCharacter;
    // 76 text units: every member is one UTF-16 unit, so count code points
    size_t units = 0;
    // Bytes of the form 10xxxxxx continue a UTF-8 character and are skipped, so × with its two
    // bytes counts once.
    for (unsigned char c : p) units += (c & 0xC0) != 0x80;
    EXPECT_EQ(units, 76u);
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test.
    EXPECT_EQ(p.rfind("[| \\\\ \\[ \\] \\^ \\-", 0), 0u);
    EXPECT_EQ(p.substr(p.size() - 3), "-]+");
    const std::string every = "| \\[]^-_*×―()$%~!＠@＃#…&￥—+=<>《》！?？:：•`·、。，；,.;/'\"{}（）‘’“”";
    // The whole run between the two letters goes, the space included.
    EXPECT_EQ(String_extension::ClearSpecialCharacter("a" + every + "b"), "ab");
    EXPECT_EQ(String_extension::ClearSpecialCharacter("名字：张三（测试）"), "名字张三测试");
    // The underscore counts as special, unlike in a regex word class.
    EXPECT_EQ(String_extension::ClearSpecialCharacter("keep_ABC123"), "keepABC123");
    // Of the white space only the plain space is in the pattern, so tabs and newlines stay.
    EXPECT_EQ(String_extension::ClearSpecialCharacter("tab\tand\nnewline"), "tab\tand\nnewline");
}

TEST(StringExtensionTest, PatternIsReadOnEveryCall) {
    // The pattern is static and outlives this test, so it is saved here and restored below. The
    // checks use EXPECT, which carries on after a failure, so the restore still runs.
    const std::string original = String_extension::_replaceSpecialCharacter;
    String_extension::_replaceSpecialCharacter = "[0-9]+";
    // With the digit pattern in force the exclamation mark stays, which shows that no earlier
    // compiled pattern is used.
    EXPECT_EQ(String_extension::ClearSpecialCharacter("a1b22c!"), "abc!");
    String_extension::_replaceSpecialCharacter = original;
    EXPECT_EQ(String_extension::ClearSpecialCharacter("a1b22c!"), "a1b22c");
}

TEST(StringExtensionTest, SensitiveAndTrimRemovals) {
    EXPECT_EQ(String_extension::ClearSpecialCharacter_Sensitive("a b&c＆d\te"), "abcd\te");
    // White space is removed everywhere, not just at the ends, and the wide space U+3000 counts
    // too.
    EXPECT_EQ(String_extension::ClearTrim(" a\tb\nc\r\n d\u3000e "), "abcde");
}

class AutoClearFxTest : public QXTest::PlayerFixture {};

TEST_F(AutoClearFxTest, ShowingAgainClearsParticlesAndTrailsAfterTheNextFixedStep) {
    auto fx = Engine::GameObject::Create("fx");
    auto child = Engine::GameObject::Create("spark");
    child->GetTransform().SetParent(&fx->GetTransform(), false);
    auto hidden = Engine::GameObject::Create("hidden");
    hidden->GetTransform().SetParent(&fx->GetTransform(), false);
    // Hidden before the first step, so the component finds this child inactive when it gathers.
    hidden->SetActive(false);
    auto rootSystem = fx->AddComponent<Engine::ParticleSystem>();
    auto childSystem = child->AddComponent<Engine::ParticleSystem>();
    auto trail = child->AddComponent<Engine::TrailRenderer>();
    hidden->AddComponent<Engine::TrailRenderer>();
    auto clear = fx->AddComponent<QXGame::AutoClear_Fx>();
    player->Step(0.02);
    EXPECT_EQ(clear->pss.size(), 2u);
    EXPECT_EQ(clear->trs.size(), 1u);  // the inactive child is not gathered

    // back from the pool with leftovers of its last use
    fx->SetActive(false);
    // Added while the effect is hidden, to stand for what an earlier use left behind.
    childSystem->Emit(30);
    trail->AddPosition({1, 2, 0});
    fx->SetActive(true);
    EXPECT_EQ(childSystem->ParticleCount(), 30);  // not within the frame that showed it
    player->Step(0.001);                           // no fixed step yet
    EXPECT_EQ(trail->PositionCount(), 1);
    // This longer frame brings the fixed step that the clearing waits for.
    player->Step(0.03);
    EXPECT_EQ(childSystem->ParticleCount(), 0);
    EXPECT_EQ(trail->PositionCount(), 0);
    // while shown, new particles stay
    rootSystem->Emit(5);
    // Ten more frames show that clearing happens once per showing and does not repeat at later
    // fixed steps.
    player->StepFrames(10, 0.02);
    EXPECT_EQ(rootSystem->ParticleCount(), 5);
}

}  // namespace
