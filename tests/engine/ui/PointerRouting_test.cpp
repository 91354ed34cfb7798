/*
 * Sends pointer events at canvas positions and checks which component hears them, from the graphic
 * that is hit to the handler or button that answers. Positions are canvas units from the centre,
 * turned into pixels by Screen(), so they compare directly with the rectangles given to Child().
 * Counters and recorded strings keep growing within a test, so an expected value includes the
 * clicks before it.
 */
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UIEventMethods.h"
#include "engine/ui/UIFixture.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

class ClickCounter : public UIBehaviour, public IPointerClickHandler {
    QX_OBJECT("ClickCounter")
public:
    int clicks = 0;
    Vector2 lastLocal;
    void OnPointerClick(PointerEventData& e) override {
        ++clicks;
        // The result is measured from the pivot, so a click on the centre of a rectangle with a
        // centred pivot gives 0.
        RectTransformUtility::ScreenPointToLocalPointInRectangle(*GetRectTransform(), e.position, e.pressEventCamera, lastLocal);
    }
};

class PointerRoutingTest : public QXTest::UIFixture {};

TEST_F(PointerRoutingTest, ClickGoesToTheTopmostHitGraphicAndUpToItsHandler) {
    auto back = Child("back", {400, 400});
    back->AddComponent<Image>();
    auto backCounter = back->AddComponent<ClickCounter>();
    // front covers x 0 to 100 and lies over back, which covers -200 to 200: x = 50 is inside both,
    // x = -150 only inside back.
    auto front = Child("front", {100, 100}, {50, 0});
    auto frontImage = front->AddComponent<Image>();
    auto frontCounter = front->AddComponent<ClickCounter>();

    events->Click(Screen({50, 0}));
    EXPECT_EQ(frontCounter->clicks, 1);
    EXPECT_EQ(backCounter->clicks, 0);
    EXPECT_NEAR(frontCounter->lastLocal.x, 0, 1e-3f);

    events->Click(Screen({-150, 0}));  // only the back is there
    EXPECT_EQ(backCounter->clicks, 1);

    frontImage->SetRaycastTarget(false);
    events->Click(Screen({50, 0}));
    EXPECT_EQ(backCounter->clicks, 2);

    frontImage->SetRaycastTarget(true);
    // The raycast target is switched on again first, so the group alone must account for the click
    // passing through to back.
    front->AddComponent<CanvasGroup>()->SetBlocksRaycasts(false);
    events->Click(Screen({50, 0}));
    EXPECT_EQ(backCounter->clicks, 3);
    EXPECT_EQ(frontCounter->clicks, 1);

    events->Click(Screen({450, 0}));  // nothing there
    EXPECT_EQ(backCounter->clicks + frontCounter->clicks, 4);
}

TEST_F(PointerRoutingTest, ScreenPointReachesLocalSpaceThroughTheCamera) {
    auto go = Child("box", {200, 100}, {100, -300});
    auto& rt = Rect(*go);
    // The anchored position places the pivot, so the box now spans x 100 to 300 and y -300 to
    // -200. The point (130, -280) is therefore (30, 20) in local space, and x = 90 falls just left
    // of the box.
    rt.SetPivot({0, 0});
    Vector2 local;
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(rt, Screen({130, -280}), camera.Get(), local));
    EXPECT_NEAR(local.x, 30, 1e-2f);
    EXPECT_NEAR(local.y, 20, 1e-2f);
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(rt, Screen({290, -210}), camera.Get()));
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(rt, Screen({90, -250}), camera.Get()));
}

class Receiver : public ScriptComponent {
    QX_OBJECT("ClickReceiver")
public:
    std::vector<std::string> got;
};

TEST_F(PointerRoutingTest, ButtonRunsBoundMethodsThenListenersAndOnlyWhenInteractable) {
    UIEventMethods::Register<Receiver>("Got", [](Receiver& r, const std::string& arg) { r.got.push_back("persistent:" + arg); });
    auto receiver = GameObject::Create("receiver")->AddComponent<Receiver>();
    auto go = Child("button", {100, 100});
    go->AddComponent<Image>();
    auto button = go->AddComponent<Button>();
    button->OnClick().AddPersistentCall(Ref<Object>(receiver), "Got", "ok");
    button->OnClick().AddListener([&] { receiver->got.push_back("listener"); });
    events->Click(Screen({0, 0}));
    EXPECT_EQ(receiver->got, (std::vector<std::string>{"persistent:ok", "listener"}));

    button->SetInteractable(false);
    events->Click(Screen({0, 0}));
    EXPECT_EQ(receiver->got.size(), 2u);

    // The button's own flag is restored, which leaves the group as the sole reason for this click
    // to add nothing.
    button->SetInteractable(true);
    go->AddComponent<CanvasGroup>()->SetInteractable(false);
    events->Click(Screen({0, 0}));
    EXPECT_EQ(receiver->got.size(), 2u);
}

TEST_F(PointerRoutingTest, PressAndReleaseOnDifferentHandlersIsNoClick) {
    auto a = Child("a", {100, 100}, {-200, 0});
    a->AddComponent<Image>();
    auto ca = a->AddComponent<ClickCounter>();
    auto b = Child("b", {100, 100}, {200, 0});
    b->AddComponent<Image>();
    auto cb = b->AddComponent<ClickCounter>();
    // The press falls on a (x -250 to -150), the release on b (x 150 to 250).
    events->PointerDown(Screen({-200, 0}));
    events->PointerUp(Screen({200, 0}));
    EXPECT_EQ(ca->clicks + cb->clicks, 0);
}

}  // namespace
