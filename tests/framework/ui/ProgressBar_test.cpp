/*
 * Runs a progress bar through its movement modes, lag bar, floors, colours, texts and pointer, and
 * measures the resulting rectangles, fills and labels. Cases call Build, set further fields on
 * `pb`, then call Create, since the component takes up its setup on activation. SetProgress
 * applies a value at once, while ProgressTo and ProgressToMax need stepped frames to arrive. Loops
 * that build several bars destroy each holder before the next, because Build overwrites the shared
 * members.
 */
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "framework/ui/ProgressBar.h"
#include "support/PlayerFixture.h"

#include <gtest/gtest.h>

using namespace Engine;
using QXGame::ProgressBar;

namespace {

// A 400 x 40 bar component with its bar image as a child; set up before creation.
class ProgressBarTest : public QXTest::PlayerFixture {
protected:
    static RectTransform& Rect(GameObject& go) { return dynamic_cast<RectTransform&>(go.GetTransform()); }
    Ref<GameObject> Box(const std::string& name, Vector2 size, Transform* parent) {
        auto go = GameObject::Create(name, true);
        go->GetTransform().SetParent(parent, false);
        Rect(*go).SetSizeDelta(size);
        return go;
    }
    // Leaves the holder inactive so that a case can still change fields. The lag bar is optional
    // and barLag stays unset without it.
    void Build(ProgressBar::Direction dir = ProgressBar::Direction::LeftToRight, bool lag = false) {
        holder = GameObject::Create("progress", true);
        holder->SetActive(false);
        Rect(*holder).SetSizeDelta({400, 40});
        barGo = Box("bar", {400, 40}, &holder->GetTransform());
        barImage = barGo->AddComponent<Image>();
        pb = holder->AddComponent<ProgressBar>();
        pb->bar = Ref<RectTransform>(&Rect(*barGo));
        pb->direction = dir;
        if (lag) {
            lagGo = Box("lag", {400, 40}, &holder->GetTransform());
            lagGo->AddComponent<Image>();
            pb->barLag = Ref<RectTransform>(&Rect(*lagGo));
        }
    }
    void Create() { holder->SetActive(true); }
    // Fits horizontal bars that are resized; a filled image shows its progress in the fill amount
    // and a vertical bar in its height.
    float BarLength() { return Rect(*barGo).GetRect().width; }
    // Frames of 0.1 s until the bar stops moving; the seconds it took.
    double SecondsToArrive() {
        double t = 0;
        // Exact comparison works because the bar lands on its target value. The 100 s limit turns
        // a bar that never arrives into a failed check instead of an endless loop.
        while (pb->showProgress != pb->progress && t < 100) {
            player->Step(0.1);
            t += 0.1;
        }
        return t;
    }

    Ref<GameObject> holder, barGo, lagGo;
    Ref<Image> barImage;
    Ref<ProgressBar> pb;
};

TEST_F(ProgressBarTest, MovesAtASpeedOrInAFixedTime) {
    struct Case {
        ProgressBar::ChangeType type;
        float from, to;
        bool toMax;
        double seconds;
    };
    // With changeSpeed 0.5, Speed mode covers half the bar per second: 100 takes 2 s and 50 takes
    // 1 s. Timing mode gives each ProgressTo 1 / 0.5 = 2 s whatever the distance. ProgressToMax in
    // the last row differs: from 50 it needs just the remaining half of those 2 s.
    const Case cases[] = {
        {ProgressBar::ChangeType::Speed, 0, 100, false, 2.0},
        {ProgressBar::ChangeType::Speed, 0, 50, false, 1.0},
        {ProgressBar::ChangeType::Timing, 0, 100, false, 2.0},
        {ProgressBar::ChangeType::Timing, 0, 50, false, 2.0},
        {ProgressBar::ChangeType::Timing, 50, 100, true, 1.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.type)) + " " + std::to_string(c.from) + "->" + std::to_string(c.to));
        Build();
        pb->changeType = c.type;
        pb->changeSpeed = 0.5f;
        Create();
        pb->SetProgress(c.from);
        if (c.toMax) pb->ProgressToMax();
        else pb->ProgressTo(c.to);
        EXPECT_TRUE(pb->isMoving);
        // Time is counted in frames of 0.1 s, so a tolerance of 0.051 accepts the expected number
        // of frames and no other, yet absorbs the rounding of the sum.
        EXPECT_NEAR(SecondsToArrive(), c.seconds, 0.051);
        EXPECT_FALSE(pb->isMoving);
        EXPECT_NEAR(BarLength(), 400 * c.to / 100, 1e-3f);
        Object::DestroyImmediate(holder);
    }
}

TEST_F(ProgressBarTest, LagBarWaitsAfterEveryMoveInTimingMode) {
    Build(ProgressBar::Direction::LeftToRight, true);
    pb->changeType = ProgressBar::ChangeType::Timing;
    pb->changeSpeed = 10;  // the bar itself moves in 0.1 s
    pb->lagSpeed = 1;      // the lag bar in 1 s
    pb->lagDelayTime = 0.5f;
    Create();
    // Sets the bar and its lag bar together, so the lag starts from 100 when the move to 40
    // begins.
    pb->SetProgress(100);
    pb->ProgressTo(40);
    player->StepFrames(4, 0.1);
    EXPECT_FLOAT_EQ(pb->lagShowProgress, 100);  // still holding at 0.4 s
    player->StepFrames(2, 0.1);
    EXPECT_LT(pb->lagShowProgress, 100);  // falling after 0.5 s
    // 1.8 s in all: the 0.5 s delay, one second of falling and a margin.
    player->StepFrames(12, 0.1);
    EXPECT_FLOAT_EQ(pb->lagShowProgress, 40);
    // 40 % of the 400 wide bar.
    EXPECT_NEAR(Rect(*lagGo).GetRect().width, 160, 1e-3f);
    pb->ProgressTo(70);  // a rise: the lag bar jumps to the shown value once the delay has passed
    player->StepFrames(4, 0.1);
    EXPECT_FLOAT_EQ(pb->lagShowProgress, 40);
    player->StepFrames(2, 0.1);
    EXPECT_FLOAT_EQ(pb->lagShowProgress, 70);
}

TEST_F(ProgressBarTest, LagDelayCountsOnlyFromCreationInSpeedMode) {
    Build(ProgressBar::Direction::LeftToRight, true);
    pb->changeSpeed = 10;
    pb->lagSpeed = 0.5f;
    pb->lagDelayTime = 0.5f;
    Create();
    pb->SetProgress(100);
    pb->ProgressTo(90);
    player->StepFrames(6, 0.1);  // the first 0.5 s pass
    // Had this move started the 0.5 s wait anew, as moves do in Timing mode, the lag bar could not
    // be below 90 one frame later, because 90 was its lowest target so far.
    pb->ProgressTo(50);
    player->Step(0.1);
    EXPECT_LT(pb->lagShowProgress, 90);  // no second wait
}

TEST_F(ProgressBarTest, ThreeFloorsCountDownAndFireOnEachDrop) {
    Build();
    auto next = Box("next", {400, 40}, &holder->GetTransform());
    auto nextImage = next->AddComponent<Image>();
    pb->nextFloorObj = next;
    // Three floors over 300 give 100 per floor. Floors are numbered from the top: 201 to 300 is
    // floor 0 and the lowest hundred is floor 2.
    pb->progressFloors = 3;
    pb->maxProgress = 300;
    pb->floorsColors = {Color::red(), Color::green(), Color(0, 0, 1)};
    auto floorGo = Box("floor", {100, 40}, &holder->GetTransform());
    auto floorText = floorGo->AddComponent<Text>();
    pb->floorText = floorText;
    Create();
    int drops = 0;
    pb->endFloorEvent.Add([&] { ++drops; });
    // 250 is two full floors plus 50, so the bar shows half of its 400 and the label counts the
    // floors left, x3. The object behind it takes the colour of the floor below.
    pb->SetProgress(250);
    EXPECT_EQ(pb->currFloor, 0);
    EXPECT_NEAR(BarLength(), 200, 1e-3f);
    EXPECT_EQ(barImage->GetColor(), Color::red());
    EXPECT_EQ(nextImage->GetColor(), Color::green());
    EXPECT_EQ(floorText->GetText(), "x3");
    EXPECT_EQ(drops, 0);
    pb->SetProgress(150);
    EXPECT_EQ(pb->currFloor, 1);
    EXPECT_EQ(drops, 1);
    EXPECT_EQ(floorText->GetText(), "x2");
    EXPECT_EQ(barImage->GetColor(), Color::green());
    // Still between 100 and 200, so the floor does not change and no event fires.
    pb->SetProgress(140);
    EXPECT_EQ(drops, 1);
    pb->SetProgress(0);
    EXPECT_EQ(pb->currFloor, 2);
    EXPECT_NEAR(BarLength(), 0, 1e-3f);
    // Nothing lies below the last floor, so the object that previews the next one is hidden.
    EXPECT_FALSE(next->ActiveSelf());
    EXPECT_EQ(drops, 2);
}

TEST_F(ProgressBarTest, EmptyMultiFloorBarSitsOnItsLastFloorInEveryMode) {
    for (auto dir : {ProgressBar::Direction::LeftToRight, ProgressBar::Direction::RightToLeft, ProgressBar::Direction::BottomToTop,
                     ProgressBar::Direction::TopToBottom, ProgressBar::Direction::Sector}) {
        for (bool filled : {false, true}) {
            Build(dir);
            if (filled) barImage->SetType(Image::Type::Filled);
            pb->progressFloors = 4;
            pb->maxProgress = 400;
            Create();
            pb->SetProgress(0);
            // Zero belongs to the last of four floors, index 3; it must not run on to a fifth.
            EXPECT_EQ(pb->currFloor, 3);
            bool horizontal = dir == ProgressBar::Direction::LeftToRight || dir == ProgressBar::Direction::RightToLeft;
            // Type 1 shows progress through the fill amount and leaves the rectangle alone. Sector
            // comes here on both passes, because it makes the image Filled by itself.
            if (pb->barFillType == 1) {
                EXPECT_FLOAT_EQ(barImage->GetFillAmount(), 0);
            } else {
                EXPECT_NEAR(horizontal ? BarLength() : Rect(*barGo).GetRect().height, 0, 1e-3f);
            }
            Object::DestroyImmediate(holder);
        }
    }
}

TEST_F(ProgressBarTest, TextFormats) {
    struct Case {
        float shown, max;
        bool percent, withMax;
        const char* text;
    };
    // A maximum of 100 gives whole numbers, 66.5 becoming 67, while the small maxima keep up to
    // two decimals without trailing zeros: 0.125 gives 0.13 and 0.999 gives 1. Percent wins over
    // showing the maximum. A maximum of 0 gives 0% instead of a division by zero.
    const Case cases[] = {
        {0.5f, 1, false, true, "0.5/1"},  {33.3f, 100, false, true, "33/100"}, {33.3f, 100, true, false, "33%"},
        {33.3f, 100, true, true, "33%"},  {0.125f, 1, false, false, "0.13"},   {66.5f, 100, false, false, "67"},
        {0.999f, 0.5f, false, true, "1/0.5"}, {50, 0, true, false, "0%"},
    };
    for (const auto& c : cases) EXPECT_EQ(ProgressBar::FormatProgress(c.shown, c.max, c.percent, c.withMax), c.text);
    Build();
    auto label = Box("label", {100, 40}, &holder->GetTransform())->AddComponent<Text>();
    pb->progressText = label;
    Create();
    pb->SetProgress(42);
    EXPECT_EQ(label->GetText(), "42/100");
    // With setText off the bar still moves but leaves the label as it was.
    pb->setText = false;
    pb->SetProgress(43);
    EXPECT_EQ(label->GetText(), "42/100");
}

TEST_F(ProgressBarTest, BarWithoutLagBecomesIdleAndLeavesTheCallersText) {
    Build();
    pb->changeSpeed = 1;
    auto label = Box("label", {100, 40}, &holder->GetTransform())->AddComponent<Text>();
    pb->progressText = label;
    Create();
    pb->ProgressTo(50);
    EXPECT_NEAR(SecondsToArrive(), 0.5, 0.051);
    // One frame more, so the bar has finished its last refresh before the caller writes its own
    // text. A bar that kept refreshing would overwrite "Loading" within the next three frames.
    player->Step(0.1);
    EXPECT_FALSE(pb->isMoving);
    label->SetText("Loading");
    player->StepFrames(3, 0.1);
    EXPECT_EQ(label->GetText(), "Loading");
}

// Blended channels carry rounding errors, so they are compared with a tolerance; cases whose
// colours are copied unchanged use plain equality.
void ExpectColor(Color actual, Color expected) {
    EXPECT_NEAR(actual.r, expected.r, 1e-4f);
    EXPECT_NEAR(actual.g, expected.g, 1e-4f);
    EXPECT_NEAR(actual.b, expected.b, 1e-4f);
    EXPECT_NEAR(actual.a, expected.a, 1e-4f);
}

TEST_F(ProgressBarTest, GradualColoursBlendStepByStep) {
    const Color red = Color::red(), green = Color::green(), blue(0, 0, 1);
    struct Case {
        std::vector<Color> colors;
        float value;
        Color expected;
    };
    // Three colours make two steps of 50 each. 80 is 30 into the second step, 0.6 of the way from
    // green to blue, which gives (0, 0.4, 0.6). A value below zero keeps the first colour.
    const Case cases[] = {
        {{red, green, blue}, 0, red},
        {{red, green, blue}, 25, Color(0.5f, 0.5f, 0)},  // half way through the first step
        {{red, green, blue}, 50, green},
        {{red, green, blue}, 80, Color(0, 0.4f, 0.6f)},
        {{red, green, blue}, 100, blue},
        {{red, green, blue}, -5, red},
        {{red}, 50, Color(1, 0.5f, 0.5f)},  // one colour: from white
        {{red}, 100, red},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.colors.size()) + " colours at " + std::to_string(c.value));
        Build();
        pb->gradualColors = c.colors;
        Create();
        pb->SetProgress(c.value);
        ExpectColor(barImage->GetColor(), c.expected);
        Object::DestroyImmediate(holder);
    }
}

TEST_F(ProgressBarTest, FrontAndBackHideBelowTheZeroRate) {
    struct Case {
        int floors;
        float max, value;
        bool shown;
    };
    // Hidden while zeroRate (0.01) > value x floors / max.
    const Case cases[] = {{1, 100, 0.5f, false}, {1, 100, 1, true}, {1, 100, 0, false}, {3, 300, 0.9f, false}, {3, 300, 1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.floors) + " floors at " + std::to_string(c.value));
        Build();
        auto front = Box("front", {400, 40}, &holder->GetTransform());
        auto back = Box("back", {400, 40}, &holder->GetTransform());
        front->AddComponent<Image>();
        back->AddComponent<Image>();
        pb->front = front;
        pb->back = back;
        pb->progressFloors = c.floors;
        pb->maxProgress = c.max;
        Create();
        // With three floors, 0.9 gives 0.9 x 3 / 300 = 0.009, below 0.01 and hidden; 1 gives
        // exactly 0.01, which already counts as shown.
        pb->SetProgress(c.value);
        EXPECT_EQ(front->ActiveSelf(), c.shown);
        EXPECT_EQ(back->ActiveSelf(), c.shown);
        // Hiding is not final: each update decides again, so a full bar brings both objects back.
        pb->SetProgress(c.max);  // shown again above the threshold
        EXPECT_TRUE(front->ActiveSelf());
        EXPECT_TRUE(back->ActiveSelf());
        Object::DestroyImmediate(holder);
    }
}

TEST_F(ProgressBarTest, FloorsTakeTheBottomColourLastAndFireOnlyOnDrops) {
    Build();
    auto next = Box("next", {400, 40}, &holder->GetTransform());
    auto nextImage = next->AddComponent<Image>();
    pb->nextFloorObj = next;
    pb->progressFloors = 3;
    pb->maxProgress = 300;
    // Two colours for three floors: the list is used from the top and the last floor takes
    // bottomColor.
    pb->floorsColors = {Color::red(), Color::green()};
    pb->useBottomColor = true;
    pb->bottomColor = Color(0.1f, 0.2f, 0.3f);
    Create();
    int drops = 0;
    pb->endFloorEvent.Add([&] { ++drops; });
    pb->SetProgress(50);  // the first update is never a drop
    EXPECT_EQ(pb->currFloor, 2);
    EXPECT_EQ(barImage->GetColor(), Color(0.1f, 0.2f, 0.3f));
    EXPECT_FALSE(next->ActiveSelf());
    // Going from floor 2 to floor 0 changes the floor without firing the event; the counter still
    // has to be 0 when the drop to 150 makes it 1.
    pb->SetProgress(250);  // a rise to the top floor
    EXPECT_EQ(pb->currFloor, 0);
    EXPECT_EQ(barImage->GetColor(), Color::red());
    EXPECT_EQ(nextImage->GetColor(), Color::green());
    pb->SetProgress(150);
    EXPECT_EQ(nextImage->GetColor(), Color(0.1f, 0.2f, 0.3f));  // floor 2 below is the bottom one
    EXPECT_EQ(drops, 1);
    // Another rise, from floor 1 to floor 0, which must leave the count at 1.
    pb->SetProgress(280);
    EXPECT_EQ(drops, 1);
}

TEST_F(ProgressBarTest, SetMaxProgressRecomputesTheFloorSpan) {
    Build();
    pb->progressFloors = 3;
    pb->maxProgress = 300;
    Create();
    // Each floor now spans 600 / 3 = 200. Without the new span, 450 would be split by the old 100
    // and land on the wrong floor.
    pb->SetMaxProgress(600);
    EXPECT_FLOAT_EQ(pb->perFloorProgress, 200);
    pb->SetProgress(450);
    EXPECT_EQ(pb->currFloor, 0);
    EXPECT_NEAR(BarLength(), 100, 1e-3f);  // (450 - 2 x 200) / 200 of the bar
    // A maximum of zero is refused and both values stay, so later divisions by the span never meet
    // a zero.
    pb->SetMaxProgress(0);
    EXPECT_FLOAT_EQ(pb->maxProgress, 600);
    EXPECT_FLOAT_EQ(pb->perFloorProgress, 200);
}

TEST_F(ProgressBarTest, LagBarWithoutASpeedJumpsOnceItsDelayHasPassed) {
    // Zero and negative speeds follow the same rule: no falling motion, just a jump after the
    // delay.
    for (float lagSpeed : {0.0f, -1.0f}) {
        SCOPED_TRACE(lagSpeed);
        Build(ProgressBar::Direction::LeftToRight, true);
        pb->changeType = ProgressBar::ChangeType::Timing;
        pb->changeSpeed = 10;
        pb->lagSpeed = lagSpeed;
        pb->lagDelayTime = 0.3f;
        Create();
        pb->SetProgress(100);
        pb->ProgressTo(40);
        // 0.2 s lies inside the 0.3 s delay; the next two frames bring it to 0.4 s and past it.
        player->StepFrames(2, 0.1);
        EXPECT_FLOAT_EQ(pb->lagShowProgress, 100);
        player->StepFrames(2, 0.1);
        EXPECT_FLOAT_EQ(pb->lagShowProgress, 40);  // at once, not falling
        pb->ProgressTo(90);  // a rise too
        player->StepFrames(4, 0.1);
        EXPECT_FLOAT_EQ(pb->lagShowProgress, 90);
        Object::DestroyImmediate(holder);
    }
}

TEST_F(ProgressBarTest, SectorPointerAndFloorsSetting) {
    Build(ProgressBar::Direction::Sector);
    pb->startAngle = 90;
    pb->fullProgressAngle = 360;
    pb->radius = 100;
    // At half progress either direction ends at the same point, so the pointer position below does
    // not depend on this setting.
    barImage->SetFillClockwise(false);
    Create();
    EXPECT_EQ(pb->barFillType, 1);
    EXPECT_EQ(barImage->GetType(), Image::Type::Filled);
    auto pointer = GameObject::Create("pointer", true);
    // Half of 360 degrees from a start at 90 ends at the bottom of the circle, (0, -100) for a
    // radius of 100. The pointer was created without a parent, so SetPointer has to attach it to
    // the bar.
    pb->SetPointer(&Rect(*pointer), 50);
    EXPECT_EQ(pointer->GetTransform().GetParent(), &holder->GetTransform());
    EXPECT_NEAR(Rect(*pointer).GetAnchoredPosition().x, 0, 1e-3f);
    EXPECT_NEAR(Rect(*pointer).GetAnchoredPosition().y, -100, 1e-3f);
    // Zero floors are raised to 1, as the floor count divides the maximum.
    pb->SetProgressFloors(0);
    EXPECT_EQ(pb->progressFloors, 1);
}

TEST_F(ProgressBarTest, PointerRidesTheEndOfTheBar) {
    Build(ProgressBar::Direction::RightToLeft);
    auto pointer = Box("pointer", {10, 10}, &holder->GetTransform());
    Rect(*pointer).SetAnchoredPosition({0, 7});
    pb->pointer = Ref<RectTransform>(&Rect(*pointer));
    Create();
    pb->SetProgress(25);
    // The bar grows leftwards from its right edge, so the pointer is anchored there and sits 25 %
    // of 400 to the left. Only x is driven; the 7 set beforehand stays.
    EXPECT_EQ(Rect(*pointer).GetAnchoredPosition(), Vector2(-100, 7));
    EXPECT_EQ(Rect(*pointer).GetAnchorMin(), Vector2(1, 0.5f));
    EXPECT_TRUE(pb->IsProgressFull() == false);
    // The ratio is in percent, 25 and not 0.25.
    EXPECT_FLOAT_EQ(pb->GetProgressRatio(), 25);
}

}  // namespace
