// The tween controller over groups of tweens on the manual clock: gathering, playing
// with delays, reversing, stopping, scrubbing, and the logged failures.
#include "engine/animation/ValueTweener.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectTree.h"
#include "framework/ui/tween/uTweenAlpha.h"
#include "framework/ui/tween/uTweenController.h"
#include "support/PlayerFixture.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace Engine;
using QXGame::uTweenController;

namespace {

class GroupTween : public ValueTweener {
    QX_OBJECT("GroupTween")
public:
    int finishedSamples = 0;

protected:
    void OnValueUpdate(float, bool isFinished) override { finishedSamples += isFinished ? 1 : 0; }
};

class TweenControllerTest : public QXTest::PlayerFixture {
protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        Time::SetTimeScale(1);
        screen = GameObject::Create("Screen");
        screen->SetActive(false);  // the controller gathers when it is created
        controller = screen->AddComponent<uTweenController>();
    }
    Ref<GameObject> Target(const std::string& name) {
        auto go = GameObject::Create(name);
        go->GetTransform().SetParent(&screen->GetTransform(), false);
        controller->targets.emplace_back(&go->GetTransform());
        return go;
    }
    static Ref<GroupTween> Tween(GameObject& go, const std::string& group, float delay, float duration) {
        auto t = go.AddComponent<GroupTween>();
        t->groupName = group;
        t->delay = delay;
        t->duration = duration;
        t->ignoreTimeScale = false;
        t->SetEnabled(false);
        return t;
    }
    void Create() {
        screen->SetActive(true);
        player->Step(0.25);
    }

    Ref<GameObject> screen;
    Ref<uTweenController> controller;
};

TEST_F(TweenControllerTest, GathersGroupsInOrderOfFirstAppearanceAndTheLongestTime) {
    auto a = Target("a");
    controller->targets.emplace_back(nullptr);
    auto b = Target("b");
    Tween(*a, "open", 0, 1);
    Tween(*a, "idle", 0, 0.5f);
    Tween(*b, "open", 2, 1);
    auto child = GameObject::Create("child");  // not a target: its tweens are not gathered
    child->GetTransform().SetParent(&a->GetTransform(), false);
    Tween(*child, "close", 0, 9);
    Create();
    EXPECT_EQ(controller->GetAnimNames(), (std::vector<std::string>{"All", "open", "idle"}));
    EXPECT_FLOAT_EQ(controller->duration, 3.0f);
    ASSERT_NE(controller->tweenerDic.Find("open"), nullptr);
    EXPECT_EQ(controller->tweenerDic.Find("open")->size(), 2u);
    EXPECT_TRUE(log->ContainsExact("<color=red>Screen上面uTweenController的Targets里面有空的对象！</color>"));
}

TEST_F(TweenControllerTest, WithoutTweensTheDurationIsZeroAndOnlyAllIsNamed) {
    Target("empty");
    Create();
    EXPECT_FLOAT_EQ(controller->duration, 0.0f);
    EXPECT_EQ(controller->GetAnimNames(), std::vector<std::string>{"All"});
}

TEST_F(TweenControllerTest, AGroupWithDifferentDelaysAndDurationsPlaysTogetherAndFinishesOnce) {
    auto a = Target("a");
    auto b = Target("b");
    auto first = Tween(*a, "open", 0, 1);
    auto second = Tween(*b, "open", 0.5f, 0.5f);
    auto other = Tween(*b, "close", 0, 1);
    int finishedFirst = 0, finishedSecond = 0;
    first->onFinished.Add([&] { ++finishedFirst; });
    second->onFinished.Add([&] { ++finishedSecond; });
    Create();
    controller->Play("open");
    EXPECT_TRUE(first->IsEnabled());
    EXPECT_FALSE(other->IsEnabled());
    const float expectFirst[] = {0.25f, 0.5f, 0.75f, 1.0f};
    const float expectSecond[] = {0.0f, 0.0f, 0.5f, 1.0f};
    for (int i = 0; i < 4; ++i) {
        player->Step(0.25);
        EXPECT_FLOAT_EQ(first->GetFactor(), expectFirst[i]) << i;
        EXPECT_FLOAT_EQ(second->GetFactor(), expectSecond[i]) << i;
    }
    player->StepFrames(4, 0.25);
    EXPECT_EQ(finishedFirst, 1);
    EXPECT_EQ(finishedSecond, 1);
    EXPECT_EQ(first->finishedSamples, 1);
    EXPECT_FALSE(first->IsEnabled());
    EXPECT_FALSE(other->IsStarted());
}

TEST_F(TweenControllerTest, ReversesFromTheMiddleAndFromTheEnd) {
    auto a = Target("a");
    auto t = Tween(*a, "open", 0, 1);
    Create();
    controller->Play();
    player->StepFrames(2, 0.25);
    ASSERT_FLOAT_EQ(t->GetFactor(), 0.5f);
    controller->PlayReverse("open");  // from where it stands
    player->Step(0.25);
    EXPECT_FLOAT_EQ(t->GetFactor(), 0.25f);
    controller->PlayReverse();  // jumps to the end first
    EXPECT_FLOAT_EQ(t->GetFactor(), 1.0f);
    EXPECT_FLOAT_EQ(t->GetCurrentValue(), 1.0f);
    player->Step(0.25);
    EXPECT_FLOAT_EQ(t->GetFactor(), 0.75f);
    EXPECT_THROW(controller->PlayReverse("missing"), std::invalid_argument);
}

TEST_F(TweenControllerTest, PlaySkipsInactiveObjectsAndPlayWithoutActiveRestartsThem) {
    auto a = Target("a");
    auto hidden = Target("hidden");
    auto shown = Tween(*a, "open", 0, 1);
    auto asleep = Tween(*hidden, "open", 0, 1);
    hidden->SetActive(false);
    Create();
    asleep->SetFactor(0.4f);
    controller->Play();
    EXPECT_FLOAT_EQ(asleep->GetFactor(), 0.4f);
    EXPECT_FALSE(asleep->IsEnabled());
    EXPECT_TRUE(shown->IsEnabled());
    controller->PlayWithoutActive();
    EXPECT_FLOAT_EQ(asleep->GetFactor(), 0.0f);
    EXPECT_TRUE(asleep->IsEnabled());
}

TEST_F(TweenControllerTest, PlayForwardWithoutResetContinuesWhereTheTweensStand) {
    auto a = Target("a");
    auto t = Tween(*a, "open", 0, 1);
    Create();
    t->SetFactor(0.7f);
    controller->PlayForward(false);
    player->Step(0.25);  // the play took the start time; this frame counts
    EXPECT_NEAR(t->GetFactor(), 0.95f, 1e-6f);
    controller->PlayForward(true);
    EXPECT_FLOAT_EQ(t->GetFactor(), 0.0f);
}

TEST_F(TweenControllerTest, PlayWithADelayKeepsThatDelayAndNotTheDuration) {
    auto a = Target("a");
    auto t = Tween(*a, "open", 2, 1);
    Create();
    ASSERT_FLOAT_EQ(controller->duration, 3.0f);
    controller->Play(0.5f);
    EXPECT_FLOAT_EQ(t->delay, 0.5f);
    EXPECT_FLOAT_EQ(controller->duration, 3.0f);
    player->StepFrames(3, 0.25);
    EXPECT_FLOAT_EQ(t->GetFactor(), 0.25f);
    controller->Play("open", 0.25f);
    EXPECT_FLOAT_EQ(t->delay, 0.25f);
}

TEST_F(TweenControllerTest, StopEmptiesTheActiveListAndDisablesEveryTween) {
    auto a = Target("a");
    auto driven = Tween(*a, "open", 0, 1);
    driven->SetUpdateStyle(Tweener::UpdateStyle::External);
    auto framed = Tween(*a, "close", 0, 1);
    Create();
    controller->Play();
    ASSERT_EQ(controller->activeTweenCount, 1);
    ASSERT_EQ(controller->activeTweenerList.size(), 1u);
    EXPECT_EQ(controller->activeTweenerList[0].Get(), driven.Get());
    EXPECT_FALSE(driven->IsEnabled());  // an outside driver runs it
    controller->SetTweenState(true);
    controller->Stop();
    EXPECT_TRUE(controller->activeTweenerList.empty());
    EXPECT_EQ(controller->activeTweenCount, 0);
    EXPECT_FALSE(driven->IsEnabled());
    EXPECT_FALSE(framed->IsEnabled());
    controller->Play("close");
    controller->Stop("close");
    EXPECT_FALSE(framed->IsEnabled());
}

TEST_F(TweenControllerTest, ScrubbingSetsFactorsInsideEachTweensWindowOnly) {
    auto a = Target("a");
    auto b = Target("b");
    auto inside = Tween(*a, "open", 1, 2);
    auto later = Tween(*b, "open", 3, 1);
    auto instant = Tween(*b, "close", 1, 0);
    Create();
    later->SetFactor(0.3f);
    ASSERT_FLOAT_EQ(controller->duration, 4.0f);
    controller->SetProgress(0.5f);  // 2 s into the animation
    EXPECT_EQ(controller->animName, "All");
    EXPECT_FLOAT_EQ(controller->currentTime, 2.0f);
    EXPECT_FLOAT_EQ(controller->GetProgress(), 0.5f);
    EXPECT_FLOAT_EQ(inside->GetFactor(), 0.5f);
    EXPECT_FLOAT_EQ(inside->GetCurrentValue(), 0.5f);
    EXPECT_FLOAT_EQ(later->GetFactor(), 0.3f);  // before its delay: untouched
    EXPECT_FLOAT_EQ(instant->GetFactor(), 0.0f);  // no window to scrub
    controller->animName = "close";
    controller->SetProgress(1.0f);
    EXPECT_FLOAT_EQ(inside->GetFactor(), 0.5f);  // another group
    controller->animName = "nothing";
    controller->SetProgress(0.9f);  // no such group: nothing happens
    EXPECT_FLOAT_EQ(inside->GetFactor(), 0.5f);
}

TEST_F(TweenControllerTest, ScrubbingARunningTweenRestartsItFromTheScrubbedFactor) {
    auto a = Target("a");
    auto t = Tween(*a, "open", 0, 2);
    Create();
    controller->Play();
    player->Step(0.5);
    controller->SetProgress(0.5f);
    EXPECT_FLOAT_EQ(t->GetFactor(), 0.5f);
    EXPECT_FALSE(t->IsStarted());  // a fresh start time at its next tick
    EXPECT_TRUE(t->IsEnabled());
    player->Step(0.5);  // takes the start time
    player->Step(0.5);
    EXPECT_FLOAT_EQ(t->GetFactor(), 0.75f);
}

TEST_F(TweenControllerTest, UnknownGroupsAreLoggedAndChangeNothing) {
    auto a = Target("a");
    auto t = Tween(*a, "open", 0, 1);
    Create();
    controller->Play("opne");
    controller->Play("opne", 1);
    controller->PlayWithoutActive("opne");
    controller->Stop("opne");
    EXPECT_EQ(log->Count("找不到Screen上的opne动画！"), 4u);
    controller->ResetToEnd("opne");
    controller->ResetToBeginning("opne");
    EXPECT_FALSE(t->IsEnabled());
    EXPECT_FLOAT_EQ(t->GetFactor(), 0.0f);
    controller->ResetToEnd("open");
    EXPECT_FLOAT_EQ(t->GetFactor(), 1.0f);
    controller->ResetToBeginning();
    EXPECT_FLOAT_EQ(t->GetFactor(), 0.0f);
}

TEST_F(TweenControllerTest, PlayOnAwakeFromAnObjectTemplate) {
    // What content carries: a controller and its tweens with their fields.
    const char* doc = R"({"name": "Popup", "components": [{"type": "Transform", "id": 1},
        {"type": "uTweenController", "fields": {"targets": [{"ref": 1}], "playOnAwake": true}},
        {"type": "uTweenAlpha", "fields": {"m_Enabled": false, "groupName": "open", "duration": 1, "delay": 0.5,
            "from": 0, "to": 1, "easeType": "QuadOut", "ignoreTimeScale": false, "alphaType": "SpriteRenderer"}},
        {"type": "SpriteRenderer", "fields": {"m_Color": [1, 0.5, 0.25, 1]}}]})";
    TreeLoadOptions options;
    auto popup = ObjectTree::Load(nlohmann::json::parse(doc), options);
    ASSERT_TRUE(popup);
    auto c = popup->GetComponent<uTweenController>();
    auto alpha = popup->GetComponent<QXGame::uTweenAlpha>();
    auto sprite = popup->GetComponent<SpriteRenderer>();
    ASSERT_TRUE(c && alpha && sprite);
    EXPECT_EQ(c->GetAnimNames(), (std::vector<std::string>{"All", "open"}));
    EXPECT_TRUE(alpha->IsEnabled());  // played when the controller was enabled
    EXPECT_FLOAT_EQ(sprite->GetColor().a, 0.0f);
    player->StepFrames(3, 0.25);  // 0.25 s past the delay
    EXPECT_NEAR(sprite->GetColor().a, 1 - 0.75f * 0.75f, 1e-5f);
    EXPECT_FLOAT_EQ(sprite->GetColor().g, 0.5f);
}

}  // namespace
