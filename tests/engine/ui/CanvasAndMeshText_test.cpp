#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Font.h"
#include "engine/ui/MeshText.h"
#include "engine/ui/UIFixture.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

class CanvasAndMeshTextTest : public QXTest::UIFixture {};

TEST_F(CanvasAndMeshTextTest, ScalerModesGiveTheirScaleFactors) {
    struct Case {
        CanvasScaler::ScaleMode mode;
        CanvasScaler::ScreenMatchMode match;
        float matchValue;
        float expected;  // for a 1080 x 2400 screen and a 1000 x 2000 reference at 440 dpi
    };
    const Case cases[] = {
        {CanvasScaler::ScaleMode::ScaleWithScreenSize, CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 0, 1.08f},
        {CanvasScaler::ScaleMode::ScaleWithScreenSize, CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 1, 1.2f},
        {CanvasScaler::ScaleMode::ScaleWithScreenSize, CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 0.5f, 1.1384200f},
        {CanvasScaler::ScaleMode::ScaleWithScreenSize, CanvasScaler::ScreenMatchMode::Expand, 0, 1.08f},
        {CanvasScaler::ScaleMode::ScaleWithScreenSize, CanvasScaler::ScreenMatchMode::Shrink, 0, 1.2f},
        {CanvasScaler::ScaleMode::ConstantPhysicalSize, CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 0, 440.0f / 72.0f},
    };
    auto scaler = canvas->GetGameObject().AddComponent<CanvasScaler>();
    scaler->SetReferenceResolution({1000, 2000});
    for (const auto& c : cases) {
        scaler->SetUiScaleMode(c.mode);
        scaler->SetScreenMatchMode(c.match);
        scaler->SetMatchWidthOrHeight(c.matchValue);
        EXPECT_NEAR(scaler->ComputeScaleFactor({1080, 2400}, 440), c.expected, 1e-4f);
    }
    // Applied to the canvas, the rectangle is the screen in reference units.
    scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetScreenMatchMode(CanvasScaler::ScreenMatchMode::MatchWidthOrHeight);
    scaler->SetMatchWidthOrHeight(0);
    EXPECT_FLOAT_EQ(canvas->GetScaleFactor(), 1.0f);  // this screen is 1000 x 2000
    Engine::Rect r = Rect(canvas->GetGameObject()).GetRect();
    EXPECT_FLOAT_EQ(r.width, 1000);
    EXPECT_FLOAT_EQ(r.height, 2000);
}

TEST_F(CanvasAndMeshTextTest, MeshTextAlignmentCodesAndAutoSize) {
    struct Case {
        int code;
        TextAnchor anchor;
    };
    const Case cases[] = {{257, TextAnchor::UpperLeft},   {258, TextAnchor::UpperCenter}, {260, TextAnchor::UpperRight},
                          {513, TextAnchor::MiddleLeft},  {514, TextAnchor::MiddleCenter}, {516, TextAnchor::MiddleRight},
                          {1025, TextAnchor::LowerLeft},  {1026, TextAnchor::LowerCenter}, {1028, TextAnchor::LowerRight},
                          {4098, TextAnchor::MiddleCenter}, {264, TextAnchor::UpperLeft}};
    for (const auto& c : cases) EXPECT_EQ(MeshText::AnchorOf(c.code), c.anchor) << c.code;

    auto go = Child("mesh", {100, 24});
    auto font = Object::Create<MeshFontAsset>();
    font->SetSourceFont(Font::CreateFixedMetrics());
    auto text = go->AddComponent<MeshText>();
    text->SetFont(font);
    text->SetText("abcd");
    text->SetEnableAutoSizing(true);
    text->SetFontSizeMin(5);
    text->SetFontSizeMax(72);
    text->SetEnableWordWrapping(false);
    text->SetOverflowMode(MeshText::OverflowMode::Truncate);
    text->ForceMeshUpdate();
    EXPECT_EQ(text->CharacterCountVisible(), 4);
    EXPECT_EQ(text->MeshVertices().size(), 16u);
    // 1.2 × size ≤ 24 and 2 × size ≤ 100: size 20, letters 10 wide.
    float right = -INFINITY;
    for (const auto& v : text->MeshVertices()) right = std::max(right, v.position.x);
    EXPECT_NEAR(right, -50 + 30 + 0.95f * 10, 1e-3f);  // "d" starts at 30 and reaches 95% of its 10
}

TEST_F(CanvasAndMeshTextTest, EllipsisEndsWhatFitsWithDots) {
    // Size 10 of the fixed metrics: letters 5 wide, a space 3, the ellipsis 6, lines 12 high.
    struct Case {
        MeshText::OverflowMode mode;
        bool wrap;
        const char* text;
        size_t quads;
        float lastLeft;  // left edge of the last quad; the 40-unit rectangle starts at -20
    };
    const Case cases[] = {
        {MeshText::OverflowMode::Ellipsis, false, "abcdeghkno", 7, -20 + 30 + 0.3f},  // "abcdeg…": h and the dots would pass 40
        {MeshText::OverflowMode::Truncate, false, "abcdeghkno", 10, -20 + 45 + 0.25f},
        {MeshText::OverflowMode::Ellipsis, true, "ab cd egk no", 5, -20 + 23 + 0.3f},  // "ab cd…": the second line is cut
        {MeshText::OverflowMode::Truncate, true, "ab cd egk no", 4, -20 + 18 + 0.25f},
        {MeshText::OverflowMode::Ellipsis, true, "abc", 3, -20 + 10 + 0.25f},  // fits: no dots
    };
    auto font = Object::Create<MeshFontAsset>();
    font->SetSourceFont(Font::CreateFixedMetrics());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text + std::string(c.wrap ? " wrapped " : " ") + std::to_string(static_cast<int>(c.mode)));
        auto go = Child("mesh", {40, 12});
        auto text = go->AddComponent<MeshText>();
        text->SetFont(font);
        text->SetFontSize(10);
        text->SetEnableWordWrapping(c.wrap);
        text->SetOverflowMode(c.mode);
        text->SetText(c.text);
        text->ForceMeshUpdate();
        const auto& verts = text->MeshVertices();
        ASSERT_EQ(verts.size(), 4 * c.quads);
        EXPECT_NEAR(verts[verts.size() - 4].position.x, c.lastLeft, 1e-3f);
        Object::DestroyImmediate(go);
    }
}

}  // namespace
