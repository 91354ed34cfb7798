// The tween base on the engine's frame loop with the manual clock: timing, delays,
// directions, loop styles, time scale, finishing and the value variant.
#include "engine/animation/TweenPosition.h"
#include "engine/animation/ValueTweener.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "support/PlayerFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Engine::Tweener;

// Keeps every value the tween hands out, and counts the updates flagged as finished apart from
// onFinished, so tests can tell the two signals from each other.
class RecordingTween : public Engine::ValueTweener {
    QX_OBJECT("RecordingTween")
public:
    std::vector<float> values;
    int finishedSamples = 0;

protected:
    void OnValueUpdate(float value, bool isFinished) override {
        values.push_back(value);
        if (isFinished) ++finishedSamples;
    }
};

class TweenerTest : public QXTest::PlayerFixture {
protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        Engine::Time::SetTimeScale(1);
        player->Step(0.25);  // the clock stands at a non-zero time
    }
    void TearDown() override {
        // The time scale is static, and several tests set it to 0; left there, it would stop the
        // scaled tweens of later tests.
        Engine::Time::SetTimeScale(1);
        PlayerFixture::TearDown();
    }
    // A linear tween from 0 to 1, disabled until played.
    Engine::Ref<RecordingTween> MakeTween(float duration, float delay = 0) {
        auto go = Engine::GameObject::Create("tween");
        auto t = go->AddComponent<RecordingTween>();
        // Adding the component leaves it free to run, so it is switched off before the fields are
        // set and starts only when a test plays it.
        t->SetEnabled(false);
        t->duration = duration;
        t->delay = delay;
        t->ignoreTimeScale = false;
        return t;
    }
    // Rewinds before playing, because PlayForward alone carries on from the current factor.
    static void Restart(RecordingTween& t) {
        t.ResetToBeginning();
        t.PlayForward();
    }
};

TEST_F(TweenerTest, PlaysOverItsDurationAfterItsDelayAndFinishesOnce) {
    auto t = MakeTween(1.0f, 0.5f);
    int finished = 0;
    t->onFinished.Add([&] { ++finished; });
    Restart(*t);
    EXPECT_TRUE(t->IsEnabled());
    EXPECT_TRUE(t->IsStarted());
    // PlayForward fixes the start time at once, without waiting for a frame: the clock's 0.25 plus
    // the delay of 0.5 makes 0.75. The steps below bring the clock to 0.5, 1.0, 1.5 and 1.75.
    EXPECT_DOUBLE_EQ(t->StartTime(), 0.25 + 0.5);
    player->Step(0.25);  // still inside the delay
    EXPECT_FLOAT_EQ(t->GetFactor(), 0.0f);
    player->Step(0.5);  // 0.25 s past the delay: only that part counts
    EXPECT_FLOAT_EQ(t->GetFactor(), 0.25f);
    player->Step(0.5);
    EXPECT_FLOAT_EQ(t->GetFactor(), 0.75f);
    EXPECT_EQ(finished, 0);
    player->Step(0.25);  // reaches the end exactly
    EXPECT_FLOAT_EQ(t->GetFactor(), 1.0f);
    EXPECT_FLOAT_EQ(t->GetCurrentValue(), 1.0f);
    EXPECT_FALSE(t->IsEnabled());
    EXPECT_FALSE(t->IsStarted());  // disabling forgets the start time
    // Further frames after the end must neither move the tween nor report the finish again.
    player->StepFrames(4, 0.25);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(t->finishedSamples, 1);
}

TEST_F(TweenerTest, ReversesFromTheMiddleBackToTheStart) {
    auto t = MakeTween(2.0f);
    int finished = 0;
    t->onFinished.Add([&] { ++finished; });
    Restart(*t);
    player->StepFrames(2, 0.5);
    ASSERT_FLOAT_EQ(t->GetFactor(), 0.5f);
    // Over 2 s the factor moves 0.5 per second, so each 0.5 s step now takes off 0.25. Arriving at
    // 0 in reverse counts as a finish just like arriving at 1.
    t->PlayReverse();
    EXPECT_LT(t->AmountPerDelta(), 0);
    player->Step(0.5);
    EXPECT_FLOAT_EQ(t->GetFactor(), 0.25f);
    player->Step(0.5);
    EXPECT_FLOAT_EQ(t->GetFactor(), 0.0f);
    EXPECT_FALSE(t->IsEnabled());
    EXPECT_EQ(finished, 1);
    EXPECT_FLOAT_EQ(t->values.back(), 0.0f);
}

TEST_F(TweenerTest, PingPongReflectsAndFlipsDirection) {
    auto t = MakeTween(1.0f);
    t->loopStyle = Tweener::LoopStyle::PingPong;
    int finished = 0;
    t->onFinished.Add([&] { ++finished; });
    Restart(*t);
    // Traced: 0 + 0.75; then 1.5 reflects to 0.5 and turns back; then -0.25 reflects to 0.25 and
    // turns forward; then 1.0 exactly; then 1.75 reflects to 0.25.
    const float expected[] = {0.75f, 0.5f, 0.25f, 1.0f, 0.25f};  // steps of 0.75 s
    for (float e : expected) {
        player->Step(0.75);
        EXPECT_NEAR(t->GetFactor(), e, 1e-6f);
    }
    EXPECT_TRUE(t->IsEnabled());
    EXPECT_EQ(finished, 0);
}

TEST_F(TweenerTest, LoopDropsTheWholePassesEitherWay) {
    auto t = MakeTween(1.0f);
    t->loopStyle = Tweener::LoopStyle::Loop;
    Restart(*t);
    player->Step(0.75);
    // 0.75 + 0.5 = 1.25, and the whole pass is dropped, leaving 0.25. Unlike ping-pong the
    // direction stays the same.
    player->Step(0.5);
    EXPECT_NEAR(t->GetFactor(), 0.25f, 1e-6f);
    EXPECT_TRUE(t->IsPlayingForward());
    t->PlayReverse();
    player->Step(0.5);  // 0.25 - 0.5 wraps to 0.75
    EXPECT_NEAR(t->GetFactor(), 0.75f, 1e-6f);
    EXPECT_TRUE(t->IsEnabled());
}

TEST_F(TweenerTest, IgnoreTimeScaleRunsThroughAPause) {
    auto scaled = MakeTween(1.0f);
    auto unscaled = MakeTween(1.0f);
    unscaled->ignoreTimeScale = true;
    Restart(*scaled);
    Restart(*unscaled);
    // Both tweens are already running when time stops, so only the one that ignores the scale
    // gains the next 0.5. Once the scale is back, both gain the same 0.25.
    Engine::Time::SetTimeScale(0);
    player->Step(0.5);
    EXPECT_FLOAT_EQ(scaled->GetFactor(), 0.0f);
    EXPECT_FLOAT_EQ(unscaled->GetFactor(), 0.5f);
    Engine::Time::SetTimeScale(1);
    player->Step(0.25);
    EXPECT_FLOAT_EQ(scaled->GetFactor(), 0.25f);
    EXPECT_FLOAT_EQ(unscaled->GetFactor(), 0.75f);
}

TEST_F(TweenerTest, PhysicsStepTweensGetOnlyTheirDirectionWhileTimeStands) {
    auto t = MakeTween(1.0f);
    t->SetUpdateStyle(Tweener::UpdateStyle::PerPhysicsStep);
    Engine::Time::SetTimeScale(0);
    // No fixed steps run at scale 0, so a tween on that tick is not enabled; the call only turns
    // its direction, and it has to be played again once time moves.
    t->PlayReverse();
    EXPECT_FALSE(t->IsEnabled());
    EXPECT_FALSE(t->IsPlayingForward());
    Engine::Time::SetTimeScale(1);
    t->ResetToBeginning();
    t->PlayForward();
    EXPECT_TRUE(t->IsEnabled());
    player->Step(0.1);  // five fixed steps of 0.02 s
    EXPECT_NEAR(t->GetFactor(), 0.1f, 1e-5f);
}

TEST_F(TweenerTest, ChangingTheUpdateStyleOfARunningTweenMovesItToThatTick) {
    // Ten seconds long, so the factor moves 0.1 per second and stays far from the end through all
    // the cases.
    auto t = MakeTween(10.0f);
    t->PlayForward();
    player->Step(0.5);
    EXPECT_NEAR(t->GetFactor(), 0.05f, 1e-5f);
    struct Case {
        Tweener::UpdateStyle style;
        double frame;
        float advance;  // factor gained in that frame: exactly one tick kind counts
    };
    const Case cases[] = {
        {Tweener::UpdateStyle::PerPhysicsStep, 0.1, 0.01f},  // five fixed steps of 0.02 s
        {Tweener::UpdateStyle::External, 0.5, 0.0f},
        {Tweener::UpdateStyle::PerFrame, 0.25, 0.025f},
        {Tweener::UpdateStyle::PerPhysicsStep, 0.2, 0.02f},
    };
    for (const auto& c : cases) {
        // A frame runs both its fixed steps and its update, so a tween left on two ticks would
        // gain twice as much: 0.02 instead of 0.01 in the first case. The time spent under
        // External must not be made up later either.
        t->SetUpdateStyle(c.style);
        EXPECT_EQ(t->GetUpdateStyle(), c.style);
        const float before = t->GetFactor();
        player->Step(c.frame);
        EXPECT_NEAR(t->GetFactor() - before, c.advance, 1e-5f) << static_cast<int>(c.style);
    }
}

TEST_F(TweenerTest, ExternallyDrivenTweensMoveOnlyThroughTick) {
    auto t = MakeTween(2.0f);
    t->SetUpdateStyle(Tweener::UpdateStyle::External);
    t->Play(true);
    EXPECT_FALSE(t->IsEnabled());
    EXPECT_FALSE(t->IsStarted());
    t->SetEnabled(true);
    player->Step(0.5);  // enabled, yet the frame loop leaves it alone
    EXPECT_FALSE(t->IsStarted());
    // The caller supplies both the delta and the time, unrelated to the engine's clock. The first
    // tick only takes 10.0 as the start; the second adds 0.5 of 2 s, giving 0.25.
    t->Tick(0, 10.0);
    t->Tick(0.5f, 10.5);
    EXPECT_FLOAT_EQ(t->GetFactor(), 0.25f);
}

TEST_F(TweenerTest, ZeroDurationJumpsToTheEndWithTheThousandRule) {
    auto t = MakeTween(0.0f);
    t->from = 3;
    t->to = 7;
    int finished = 0;
    t->onFinished.Add([&] { ++finished; });
    Restart(*t);
    // A zero duration cannot be divided by, so a fixed rate of 1000 stands in for it. The tween
    // finishes inside Restart, which is why no Step is needed before these checks.
    EXPECT_FLOAT_EQ(t->AmountPerDelta(), 1000.0f);
    EXPECT_FLOAT_EQ(t->GetCurrentValue(), 7.0f);
    EXPECT_FALSE(t->IsEnabled());
    EXPECT_EQ(finished, 1);
}

TEST_F(TweenerTest, SampleClampsEasesAndAppliesACurve) {
    auto t = MakeTween(1.0f);
    t->from = 1;
    t->to = 0;
    // Going from 1 down to 0 shows that from may be larger than to. Below, a factor of 1.5 is
    // clamped to 1 and does not run past the target.
    t->Sample(0.75f, false);
    EXPECT_FLOAT_EQ(t->GetCurrentValue(), 0.25f);  // linear 1 -> 0 at 0.75
    t->Sample(1.5f, false);
    EXPECT_FLOAT_EQ(t->GetCurrentValue(), 0.0f);
    t->easeType = Engine::EaseType::QuadIn;
    t->from = 0;
    t->to = 1;
    t->Sample(0.5f, false);
    EXPECT_FLOAT_EQ(t->GetCurrentValue(), 0.25f);
    // With no ease the curve maps the factor; with an ease it maps the eased factor.
    t->animationCurve = Engine::AnimationCurve::Linear(0, 0, 1, 2);
    // The curve rises from 0 to 2. Quad-in turns 0.5 into 0.25, which the curve makes 0.5; without
    // an ease the curve gets 0.5 itself and gives 1.
    t->Sample(0.5f, false);
    EXPECT_FLOAT_EQ(t->GetCurrentValue(), 0.5f);
    t->easeType = Engine::EaseType::None;
    t->Sample(0.5f, false);
    EXPECT_FLOAT_EQ(t->GetCurrentValue(), 1.0f);
}

TEST_F(TweenerTest, ResetsSampleTheEndsWithoutFinishing) {
    auto t = MakeTween(1.0f);
    t->from = 2;
    t->to = 4;
    t->ResetToEnd();
    EXPECT_FLOAT_EQ(t->GetFactor(), 1.0f);
    EXPECT_FLOAT_EQ(t->GetCurrentValue(), 4.0f);
    t->ResetToBeginning();
    EXPECT_FLOAT_EQ(t->GetCurrentValue(), 2.0f);
    // Both resets applied a value, yet neither passed it on as a finished one.
    EXPECT_EQ(t->finishedSamples, 0);
}

TEST_F(TweenerTest, StartFactorIsTheFactorAtCreation) {
    auto go = Engine::GameObject::Create("inactive");
    // The object must be inactive before the component is added, or the creation handler would run
    // before startFactor is set.
    go->SetActive(false);
    auto t = go->AddComponent<RecordingTween>();
    t->startFactor = 0.4f;
    go->SetActive(true);  // creation handler runs on the first activation
    EXPECT_FLOAT_EQ(t->GetFactor(), 0.4f);
}

TEST_F(TweenerTest, BeginReusesGroupZeroAndAddsOtherwise) {
    auto go = Engine::GameObject::Create("mover");
    auto first = Engine::TweenPosition::Begin(*go, 2.0f, {10, 0, 0});
    // Leaves the tween part way and disabled, so the next Begin has a state to clear: the same
    // object must come back at factor 0, enabled, with the new duration.
    first->SetFactor(0.6f);
    first->SetEnabled(false);
    auto again = Engine::TweenPosition::Begin(*go, 1.0f, {0, 5, 0});
    EXPECT_EQ(again.Get(), first.Get());
    EXPECT_FLOAT_EQ(again->GetFactor(), 0.0f);
    EXPECT_FALSE(again->IsStarted());
    EXPECT_TRUE(again->IsEnabled());
    EXPECT_FLOAT_EQ(again->duration, 1.0f);
    // Begin looks only for a tween in group 0, so moving this one to group 3 hides it and the next
    // call adds a second component.
    again->groupNumber = 3;
    auto third = Engine::TweenPosition::Begin(*go, 1.0f, {0, 0, 0});
    EXPECT_NE(third.Get(), again.Get());
    EXPECT_EQ(go->GetComponents<Engine::TweenPosition>().size(), 2u);
}

TEST_F(TweenerTest, LocalPositionTweenMovesFromWhereItStands) {
    auto go = Engine::GameObject::Create("mover");
    go->GetTransform().SetLocalPosition({2, 0, 0});
    // Begin takes the current position as the start, here (2, 0, 0).
    auto t = Engine::TweenPosition::Begin(*go, 1.0f, {6, 4, 0});
    t->ignoreTimeScale = false;
    player->Step(0.25);  // the first tick takes the start time
    player->Step(0.25);
    // Only the second step counts, so the factor is 0.25: x = 2 + 4·0.25 = 3 and y = 4·0.25 = 1.
    EXPECT_NEAR(go->GetTransform().GetLocalPosition().x, 3.0f, 1e-5f);
    EXPECT_NEAR(go->GetTransform().GetLocalPosition().y, 1.0f, 1e-5f);
    // Three steps reach the end and the fourth must not move the object past it.
    player->StepFrames(4, 0.25);
    EXPECT_FLOAT_EQ(go->GetTransform().GetLocalPosition().x, 6.0f);
    EXPECT_FALSE(t->IsEnabled());
}

}  // namespace
