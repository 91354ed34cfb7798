/*
 * Builds the UI root from its built-in template under several screen sizes and notch heights, then
 * measures the resulting canvas and rectangles. Screen size and launcher are set before the root
 * is created, and the controller is then fetched through its static `Instance()`. That instance is
 * shared state: a live root keeps it when another is created, so tests that loop destroy their
 * root at the end of each pass. Lengths are in design units of a 1000 x 2000 canvas unless
 * multiplied by the canvas scale.
 */
#include "engine/resources/BuiltinResources.h"
#include "engine/scene/ObjectTree.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneManager.h"
#include "framework/ui/LauncherStandIn.h"
#include "framework/ui/SafeAreaBgFix.h"
#include "framework/ui/UIBuiltinTemplates.h"
#include "framework/ui/UIRootController.h"
#include "support/PlayerFixture.h"

#include <gtest/gtest.h>

using namespace Engine;
using QXGame::UIRootController;

namespace {

class UIRootControllerTest : public QXTest::PlayerFixture {
protected:
    Ref<GameObject> CreateRoot() {
        auto tmpl = BuiltinResources::Load<GameObject>("UIRootController");
        EXPECT_TRUE(tmpl);
        return Instantiate(tmpl);
    }
};

struct ScreenCase {
    int width, height;
    float match;        // 1 = height, 0 = width
    float scaleFactor;  // canvas scale for the 1000 x 2000 design
};

TEST_F(UIRootControllerTest, MatchesHeightOnlyOnScreensWiderThanTheDesign) {
    // The scale is the deciding side over its design length: 2048 / 2000 = 1.024 for the first
    // screen, 1080 / 1000 = 1.08 for the second.
    const ScreenCase cases[] = {
        {1536, 2048, 1, 1.024f},   // aspect 0.75: height decides
        {1080, 2400, 0, 1.08f},    // aspect 0.45: width decides
        {1000, 2000, 0, 1.0f},     // exactly the design aspect: width
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        QXTest::SetScreen(c.width, c.height);
        auto root = CreateRoot();
        auto* controller = UIRootController::Instance();
        ASSERT_NE(controller, nullptr);
        EXPECT_EQ(controller->canvasScaler->GetUiScaleMode(), CanvasScaler::ScaleMode::ScaleWithScreenSize);
        EXPECT_EQ(controller->canvasScaler->GetReferenceResolution(), Vector2(1000, 2000));
        EXPECT_FLOAT_EQ(controller->canvasScaler->GetMatchWidthOrHeight(), c.match);
        EXPECT_NEAR(controller->canvas->GetScaleFactor(), c.scaleFactor, 1e-4f);
        Rect canvasRect = dynamic_cast<RectTransform&>(controller->canvas->GetTransform()).GetRect();
        // The canvas measures the screen in design units, so the side that was not matched grows:
        // 1536 / 1.024 = 1500 wide, and 2400 / 1.08 = 2222.2 high.
        EXPECT_NEAR(canvasRect.width, c.width / c.scaleFactor, 0.01f);
        EXPECT_NEAR(canvasRect.height, c.height / c.scaleFactor, 0.01f);
        // The next pass must find its own root through `Instance()`, which would still return this
        // one if it were alive.
        Object::DestroyImmediate(root);
    }
}

TEST_F(UIRootControllerTest, SafeAreaEndsTheAdaptationBelowTheTop) {
    QXTest::SetScreen(1080, 2160);
    QXTest::MakeLauncher(60);
    auto root = CreateRoot();
    auto* controller = UIRootController::Instance();
    ASSERT_NE(controller, nullptr);
    EXPECT_FLOAT_EQ(controller->AdaptHeight(), 60);
    RectTransform* uiRoot = controller->UIRoot();
    ASSERT_NE(uiRoot, nullptr);
    EXPECT_EQ(uiRoot->GetParent(), &controller->canvas->GetTransform());
    // A negative top offset lies below the anchor. With the full 1000 units of width kept, 60
    // units off a canvas of 2000 leave a root 1940 high.
    EXPECT_FLOAT_EQ(uiRoot->GetOffsetMax().y, -60);
    Rect canvasRect = dynamic_cast<RectTransform&>(controller->canvas->GetTransform()).GetRect();
    EXPECT_NEAR(uiRoot->GetRect().height, canvasRect.height - 60, 1e-3f);
    EXPECT_NEAR(uiRoot->GetRect().width, canvasRect.width, 1e-3f);
    // Its top edge sits 60 design units below the canvas's top edge.
    Vector3 top = controller->canvas->GetTransform().InverseTransformPoint(uiRoot->TransformPoint({0, uiRoot->GetRect().yMax(), 0}));
    EXPECT_NEAR(top.y, canvasRect.yMax() - 60, 1e-2f);
    EXPECT_TRUE(root->IsDontDestroyOnLoad());
}

TEST_F(UIRootControllerTest, UIRootEndsAtTheNotchOnACanvasTallerThanTheDesign) {
    struct Case {
        int width, height, notch;
    };
    // Width-matched canvases of 2166.7 and 2000 units; a height-matched one of 2000.
    for (const Case& c : {Case{1080, 2340, 100}, Case{1000, 2000, 80}, Case{1536, 2048, 64}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        QXTest::SetScreen(c.width, c.height);
        // The launcher takes the notch as a share of 2000 units, whatever the canvas height. For
        // 100 of 2340 pixels that is 85.47. The canvas is 2166.7 units high, so the root must come
        // down 85.47 * 2166.7 / 2000 = 92.59 units, which at scale 1.08 is 100 pixels again. Using
        // 85.47 directly would give only 92.3 pixels.
        auto launcher = QXTest::MakeLauncher(static_cast<float>(c.notch) / static_cast<float>(c.height) * 2000.0f);
        auto root = CreateRoot();
        auto* controller = UIRootController::Instance();
        ASSERT_NE(controller->UIRoot(), nullptr);
        RectTransform* uiRoot = controller->UIRoot();
        auto& canvasRect = dynamic_cast<RectTransform&>(controller->canvas->GetTransform());
        float scale = controller->canvas->GetScaleFactor();
        Vector3 top = canvasRect.InverseTransformPoint(uiRoot->TransformPoint({0, uiRoot->GetRect().yMax(), 0}));
        EXPECT_NEAR((canvasRect.GetRect().yMax() - top.y) * scale, c.notch, 0.5f);  // screen pixels below the top
        // A background under the root reaches back up to the top of the screen.
        auto bg = GameObject::Create("bg", true);
        // Kept inactive until the parent, the anchors and the component are in place, so that
        // activation happens with the final layout.
        bg->SetActive(false);
        bg->GetTransform().SetParent(uiRoot, false);
        auto& rect = dynamic_cast<RectTransform&>(bg->GetTransform());
        rect.SetAnchorMin({0, 0});
        rect.SetAnchorMax({1, 1});
        rect.SetSizeDelta({0, 0});
        bg->AddComponent<QXGame::SafeAreaBgFix>();
        bg->SetActive(true);
        Vector3 bgTop = canvasRect.InverseTransformPoint(rect.TransformPoint({0, rect.GetRect().yMax(), 0}));
        EXPECT_NEAR(bgTop.y, canvasRect.GetRect().yMax(), 0.5f / scale);
        Object::DestroyImmediate(root);
        // Each pass makes a launcher with its own notch, so the old one must be gone before the
        // next.
        Object::DestroyImmediate(Ref<Object>(&launcher->GetGameObject()));
    }
}

TEST_F(UIRootControllerTest, SecondRootDoesNotReplaceTheFirst) {
    auto first = CreateRoot();
    auto* controller = UIRootController::Instance();
    auto second = CreateRoot();
    EXPECT_EQ(UIRootController::Instance(), controller);
    // The second root exists as an object but gets no UI root of its own.
    EXPECT_EQ(second->GetComponent<UIRootController>()->UIRoot(), nullptr);
}

TEST_F(UIRootControllerTest, MissingSafeAreaTemplateIsReported) {
    // Loaded before the registration is changed, so only the lookup of `SafeArea` meets the broken
    // document.
    auto tmpl = BuiltinResources::Load<GameObject>("UIRootController");
    BuiltinResources::RegisterDocument("SafeArea", nlohmann::json::object({{"type", "NotATree"}}));
    // Without this a `SafeArea` cached by an earlier load could hide the replaced document.
    BuiltinResources::ClearCache();
    auto root = Instantiate(tmpl);
    EXPECT_TRUE(log->Contains("\"SafeArea\" is missing"));
    EXPECT_EQ(UIRootController::Instance()->UIRoot(), nullptr);
    QXGame::UIBuiltinTemplates::Register();  // restore for later tests
    BuiltinResources::ClearCache();
}

TEST_F(UIRootControllerTest, BackgroundFixReachesIntoTheTopBand) {
    QXTest::MakeLauncher(75.5f);
    auto go = GameObject::Create("bg", true);
    auto& rect = dynamic_cast<RectTransform&>(go->GetTransform());
    rect.SetAnchorMin({0, 0});
    rect.SetAnchorMax({1, 1});
    rect.SetSizeDelta({0, 0});
    go->AddComponent<QXGame::SafeAreaBgFix>();
    // Only the top edge moves, by the launcher's full 75.5 units; the bottom edge stays on its
    // anchor.
    EXPECT_FLOAT_EQ(rect.GetOffsetMax().y, 75.5f);
    EXPECT_FLOAT_EQ(rect.GetOffsetMin().y, 0);
}

}  // namespace
