#include "engine/scene/RectTransform.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "framework/ui/AutoLayoutGroup.h"
#include "framework/ui/BGKeepSizeAndFill.h"
#include "framework/ui/CameraAdaptive.h"
#include "framework/ui/ContentSizeFitterEx.h"
#include "framework/ui/LauncherStandIn.h"
#include "support/PlayerFixture.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

class AdaptationTest : public QXTest::PlayerFixture {
protected:
    static RectTransform& Rect(GameObject& go) { return dynamic_cast<RectTransform&>(go.GetTransform()); }
    Ref<GameObject> Box(const std::string& name, Vector2 size, Transform* parent = nullptr) {
        auto go = GameObject::Create(name, true);
        if (parent) go->GetTransform().SetParent(parent, false);
        Rect(*go).SetSizeDelta(size);
        return go;
    }
};

TEST_F(AdaptationTest, BackgroundCoversEveryScreenFromTheTopCentre) {
    struct Case {
        int w, h;
        float k;
    };
    const Case cases[] = {{1080, 2340, 0.5f / (1080.0f / 2340.0f)}, {1536, 2048, 1.5f}, {1000, 2000, 1.0f}};
    QXTest::MakeLauncher(45);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        QXTest::SetScreen(c.w, c.h);
        EXPECT_NEAR(QXGame::BGKeepSizeAndFill::CoverScale(c.w, c.h), c.k, 1e-5f);
        auto parent = Box("root", {1000, 2000});
        auto bg = GameObject::Create("bg", true);
        bg->SetActive(false);
        bg->GetTransform().SetParent(&parent->GetTransform(), false);
        auto& rt = Rect(*bg);
        rt.SetAnchorMin({0, 0});
        rt.SetAnchorMax({1, 1});  // stretched over the parent
        rt.SetSizeDelta({0, 0});
        rt.SetAnchoredPosition({7, -3});
        bg->AddComponent<QXGame::BGKeepSizeAndFill>();
        bg->SetActive(true);
        EXPECT_NEAR(rt.GetRect().width, 1000 * c.k, 1e-2f);
        EXPECT_NEAR(rt.GetRect().height, 2000 * c.k, 1e-2f);
        EXPECT_EQ(rt.GetPivot(), Vector2(0.5f, 1));
        EXPECT_EQ(rt.GetAnchorMin(), Vector2(0.5f, 1));
        EXPECT_EQ(rt.GetAnchorMax(), Vector2(0.5f, 1));
        EXPECT_EQ(rt.GetAnchoredPosition(), Vector2(7, 45));
        Object::DestroyImmediate(parent);
    }
}

TEST_F(AdaptationTest, BackgroundKeepsThePivotAndAnchorsItIsAskedToKeep) {
    QXTest::SetScreen(1000, 2000);
    for (bool keepPivot : {false, true})
        for (bool keepAnchors : {false, true}) {
            SCOPED_TRACE(std::to_string(keepPivot) + std::to_string(keepAnchors));
            auto bg = GameObject::Create("bg", true);
            bg->SetActive(false);
            auto& rt = Rect(*bg);
            rt.SetPivot({0.2f, 0.3f});
            rt.SetAnchorMin({0.1f, 0.1f});
            rt.SetAnchorMax({0.1f, 0.1f});
            rt.SetSizeDelta({100, 200});
            auto fill = bg->AddComponent<QXGame::BGKeepSizeAndFill>();
            fill->preservePivot = keepPivot;
            fill->preserveAnchorMinMax = keepAnchors;
            bg->SetActive(true);
            EXPECT_EQ(rt.GetPivot(), keepPivot ? Vector2(0.2f, 0.3f) : Vector2(0.5f, 1));
            EXPECT_EQ(rt.GetAnchorMin(), keepAnchors ? Vector2(0.1f, 0.1f) : Vector2(0.5f, 1));
            EXPECT_EQ(rt.GetAnchorMax(), keepAnchors ? Vector2(0.1f, 0.1f) : Vector2(0.5f, 1));
            EXPECT_EQ(rt.GetRect().size(), Vector2(100, 200));
            Object::DestroyImmediate(bg);
        }
}

TEST_F(AdaptationTest, OrthographicCameraWidensOnlyOnNarrowScreens) {
    struct Case {
        float aspect, size;
    };
    for (const Case& c : {Case{0.45f, 10 * 0.5f / 0.45f}, Case{0.6f, 10}, Case{0.5f, 10}}) {
        auto go = GameObject::Create("cam");
        go->SetActive(false);
        auto cam = go->AddComponent<Camera>();
        cam->SetOrthographic(true);
        cam->SetOrthographicSize(10);
        cam->SetAspect(c.aspect);
        auto adaptive = go->AddComponent<QXGame::CameraAdaptive>();
        go->SetActive(true);
        EXPECT_FLOAT_EQ(adaptive->oriSize, 10);
        EXPECT_NEAR(cam->GetOrthographicSize(), c.size, 1e-4f);
    }
}

TEST_F(AdaptationTest, FieldOfViewConversionsRoundTrip) {
    float v = QXGame::CameraAdaptive::HFov2Fov(90, 0.5f);
    EXPECT_NEAR(v, 126.87f, 0.01f);
    EXPECT_NEAR(QXGame::CameraAdaptive::Fov2HFov(v, 0.5f), 90, 1e-3f);
    EXPECT_NEAR(QXGame::CameraAdaptive::Fov2HFov(60, 1), 60, 1e-4f);
}

TEST_F(AdaptationTest, RowSkipsHiddenChildrenAndSizesTheTarget) {
    auto group = Box("row", {10, 10});
    auto& target = Rect(*group);
    target.SetPivot({0, 0.5f});
    auto a = Box("a", {100, 40}, &target);
    auto hidden = Box("hidden", {70, 40}, &target);
    hidden->SetActive(false);
    auto b = Box("b", {50, 20}, &target);
    auto layout = group->AddComponent<Mirova::UI::AutoLayoutGroup>();
    EXPECT_NEAR(target.GetRect().width, 160, 1e-3f);
    EXPECT_NEAR(target.GetRect().height, 40, 1e-3f);
    auto leftOf = [&](GameObject& child) {
        auto& rt = Rect(child);
        return rt.GetLocalPosition().x + rt.GetRect().xMin() - target.GetRect().xMin();
    };
    auto bottomOf = [&](GameObject& child) {
        auto& rt = Rect(child);
        return rt.GetLocalPosition().y + rt.GetRect().yMin() - target.GetRect().yMin();
    };
    EXPECT_NEAR(leftOf(*a), 0, 1e-3f);
    EXPECT_NEAR(leftOf(*b), 110, 1e-3f);
    EXPECT_NEAR(bottomOf(*b), 10, 1e-3f);  // centred by the target's pivot y = 0.5
    EXPECT_NEAR(target.GetLocalPosition().x, 0, 1e-3f);  // grew away from its left pivot

    // A new child is followed at the next canvas update.
    Box("c", {30, 20}, &target);
    player->Step();
    EXPECT_NEAR(target.GetRect().width, 200, 1e-3f);

    layout->horizontal(false);
    EXPECT_NEAR(target.GetRect().width, 100, 1e-3f);
    EXPECT_NEAR(target.GetRect().height, 100, 1e-3f);  // 40 + 10 + 20 + 10 + 20
    EXPECT_NEAR(bottomOf(*a), 60, 1e-3f);  // first from the top: 100 - 40
}

TEST_F(AdaptationTest, TargetPivotAlignsChildrenAcrossTheRowOrColumn) {
    struct Case {
        bool horizontal;
        float pivot;   // the target's pivot on the cross axis
        float offset;  // the small child's start on that axis: pivot x (40 - 20)
    };
    const Case cases[] = {{true, 0, 0}, {true, 0.5f, 10}, {true, 1, 20}, {false, 0, 0}, {false, 0.5f, 10}, {false, 1, 20}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.horizontal ? "row" : "column") + " pivot " + std::to_string(c.pivot));
        auto group = Box("group", {10, 10});
        auto& target = Rect(*group);
        target.SetPivot(c.horizontal ? Vector2(0, c.pivot) : Vector2(c.pivot, 1));
        Box("big", {40, 40}, &target);
        auto small = Box("small", {20, 20}, &target);
        auto layout = group->AddComponent<Mirova::UI::AutoLayoutGroup>();
        layout->horizontal(c.horizontal);
        auto& rs = Rect(*small);
        if (c.horizontal) {
            EXPECT_NEAR(rs.GetLocalPosition().y + rs.GetRect().yMin() - target.GetRect().yMin(), c.offset, 1e-3f);
        } else {
            EXPECT_NEAR(rs.GetLocalPosition().x + rs.GetRect().xMin() - target.GetRect().xMin(), c.offset, 1e-3f);
            EXPECT_NEAR(rs.GetLocalPosition().y + rs.GetRect().yMin() - target.GetRect().yMin(), 0, 1e-3f);  // last, at the bottom
        }
        Object::DestroyImmediate(group);
    }
}

TEST_F(AdaptationTest, RowLaysOutScaledChildrenWithoutResizingThem) {
    for (float scale : {2.0f, 0.5f}) {
        SCOPED_TRACE(scale);
        auto group = Box("row", {10, 10});
        auto& target = Rect(*group);
        target.SetPivot({0, 0.5f});
        auto a = Box("a", {200, 40}, &target);
        a->AddComponent<Image>();  // a drawn item hears its own size changes
        auto b = Box("b", {100, 40}, &target);
        Rect(*a).SetLocalScale({scale, scale, 1});
        auto layout = group->AddComponent<Mirova::UI::AutoLayoutGroup>();
        player->StepFrames(3);
        EXPECT_NEAR(Rect(*a).GetRect().width, 200, 1e-3f);
        EXPECT_NEAR(Rect(*a).GetRect().height, 40, 1e-3f);
        EXPECT_NEAR(target.GetRect().width, 200 * scale + 10 + 100, 1e-3f);
        // Placed by what it shows: its scaled rectangle starts at the row's left edge.
        auto& ra = Rect(*a);
        EXPECT_NEAR(ra.GetLocalPosition().x + ra.GetRect().xMin() * scale - target.GetRect().xMin(), 0, 1e-3f);
        auto& rb = Rect(*b);
        EXPECT_NEAR(rb.GetLocalPosition().x + rb.GetRect().xMin() - target.GetRect().xMin(), 200 * scale + 10, 1e-3f);
        // A pop-in animation ends at scale 1: the row is as if it never happened.
        ra.SetLocalScale({1, 1, 1});
        layout->Rearrange();
        player->StepFrames(2);
        EXPECT_NEAR(ra.GetRect().width, 200, 1e-3f);
        EXPECT_NEAR(target.GetRect().width, 310, 1e-3f);
        Object::DestroyImmediate(group);
    }
}

TEST_F(AdaptationTest, FitterSizesTheRelatedRectangleWithinLimits) {
    struct Case {
        Vector2 limit;
        float related;
    };
    for (const Case& c : {Case{{0, 320}, 320}, Case{{400, 0}, 400}, Case{{0, 0}, 340}}) {
        auto go = Box("content", {100, 50});
        go->AddComponent<LayoutElement>()->SetPreferredHeight(300);
        auto related = Box("frame", {100, 50});
        auto fitter = go->AddComponent<QXGame::ContentSizeFitterEx>();
        fitter->hasRelativeRect = true;
        fitter->relativeRect = Ref<RectTransform>(&Rect(*related));
        fitter->exSize({0, 40});
        fitter->sizeLimit(c.limit);
        fitter->verticalFit(QXGame::ContentSizeFitterEx::FitMode::PreferredSize);
        player->Step();
        EXPECT_NEAR(Rect(*go).GetRect().height, 300, 1e-3f);
        EXPECT_NEAR(Rect(*related).GetRect().height, c.related, 1e-3f);
        EXPECT_NEAR(Rect(*related).GetRect().width, 100, 1e-3f);  // the unconstrained axis is left alone
        EXPECT_TRUE(fitter->Tracker().Drives(&Rect(*go), DrivenTransformProperties::SizeDeltaY));
        Object::DestroyImmediate(go);
        Object::DestroyImmediate(related);
    }
}

TEST_F(AdaptationTest, FitterAddsTheExtraSizeOfItsOwnAxis) {
    struct Case {
        bool horizontal;
        Vector2 related;  // the related rectangle's size afterwards (it starts at 100 x 50)
    };
    // Preferred 300 x 200; exSize (25, 40).
    for (const Case& c : {Case{true, {325, 50}}, Case{false, {100, 240}}}) {
        SCOPED_TRACE(c.horizontal ? "horizontal" : "vertical");
        auto go = Box("content", {100, 50});
        auto element = go->AddComponent<LayoutElement>();
        element->SetPreferredWidth(300);
        element->SetPreferredHeight(200);
        auto related = Box("frame", {100, 50});
        auto fitter = go->AddComponent<QXGame::ContentSizeFitterEx>();
        fitter->hasRelativeRect = true;
        fitter->relativeRect = Ref<RectTransform>(&Rect(*related));
        fitter->exSize({25, 40});
        if (c.horizontal) fitter->horizontalFit(QXGame::ContentSizeFitterEx::FitMode::PreferredSize);
        else fitter->verticalFit(QXGame::ContentSizeFitterEx::FitMode::PreferredSize);
        player->Step();
        EXPECT_NEAR(Rect(*related).GetRect().width, c.related.x, 1e-3f);
        EXPECT_NEAR(Rect(*related).GetRect().height, c.related.y, 1e-3f);
        Object::DestroyImmediate(go);
        Object::DestroyImmediate(related);
    }
}

}  // namespace
