/*
 * Draws text in known rectangles and checks the ink by counting pixels and measuring bounding
 * boxes, so no test depends on the exact shape of a glyph. Colour tells the parts of a picture
 * apart: white is the glyph's face, red and blue are its effects. Where two texts share a screen,
 * they stand left and right of x = 110, and the checks search one side to keep them separate.
 * Bounds returns an empty vector when nothing matches, so its size is asserted before its elements
 * are read.
 */
#include "engine/assets/Material.h"
#include "engine/render/RenderFixture.h"
#include "engine/ui/MeshText.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Engine;

namespace {

bool Ink(Rgba8 c) { return QXTest::Picture::Lit(c, 90); }
// The limits on the other two channels keep out white and grey, so the soft edge of a white glyph
// counts neither as red nor as blue.
bool Reddish(Rgba8 c) { return c.r > 120 && c.g < 80 && c.b < 80; }
bool Bluish(Rgba8 c) { return c.b > 120 && c.r < 80 && c.g < 80; }

class TextRenderingTest : public QXTest::RenderFixture {
protected:
    Ref<Text> Label(const std::string& s, Vector2 corner, Vector2 size, int fontSize) {
        auto text = Box("text", corner, size)->AddComponent<Text>();
        text->SetText(s);
        text->SetFontSize(fontSize);
        text->SetColor(Color::white());
        // Overflow keeps a line whole where wrapping would break it at the width of its box.
        text->SetHorizontalOverflow(HorizontalWrapMode::Overflow);
        return text;
    }
    // The bounding box of the pixels that pass `test`: x0, y0, x1, y1 (exclusive); empty when none.
    static std::vector<int> Bounds(const QXTest::Picture& p, const std::function<bool(Rgba8)>& test, int fromX = 0, int toX = kWidth) {
        // The box starts inside out, so the first match sets all four sides. A single hit at (12,
        // 7) gives {12, 7, 13, 8}; with no hit x1 stays -1, which marks the empty result.
        int x0 = kWidth, y0 = kHeight, x1 = -1, y1 = -1;
        for (int y = 0; y < kHeight; ++y)
            for (int x = fromX; x < toX; ++x)
                if (test(p.At(x, y))) x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x + 1), y1 = std::max(y1, y + 1);
        return x1 < 0 ? std::vector<int>{} : std::vector<int>{x0, y0, x1, y1};
    }
};

TEST_F(TextRenderingTest, TextLineHasInkInsideItsRectangleAndNoneOutside) {
    Label("Version: 1.0.2 | 汉字", {20, 60}, {200, 40}, 20)->SetAlignment(TextAnchor::MiddleCenter);
    auto shot = Shot("line");
    int inside = shot.Count(20, 60, 220, 100, Ink);
    EXPECT_GT(inside, 300) << "the line is drawn";
    EXPECT_EQ(shot.Count(0, 0, kWidth, kHeight, Ink), inside) << "no ink outside the rectangle";
    auto b = Bounds(shot, Ink);
    ASSERT_EQ(b.size(), 4u);
    // With the next line this demands ink more than 120 pixels wide, reaching to both sides of the
    // rectangle's centre at x = 120.
    EXPECT_LT(b[0], 60) << "centred lines spread across the rectangle";
    EXPECT_GT(b[2], 180);
}

TEST_F(TextRenderingTest, ChineseTextShowsItsGlyphsNotBoxes) {
    // Three different characters and one the font lacks (its box), each in a cell of its own.
    const char* chars[] = {"中", "文", "字", "\xEE\x80\x80"};
    // The cells are 56 pixels wide and start at 10, 66, 122 and 178; the last ends at 234, inside
    // the 240-pixel screen.
    for (int i = 0; i < 4; ++i) Label(chars[i], {static_cast<float>(10 + i * 56), 50}, {56, 64}, 40);
    auto shot = Shot("cjk");
    // One flag per pixel of a cell, 56 × 64 in the same row order, so equal positions in two masks
    // are the same place within their cells.
    std::vector<std::vector<bool>> masks(4);
    for (int i = 0; i < 4; ++i) {
        for (int y = 50; y < 114; ++y)
            for (int x = 0; x < 56; ++x) masks[static_cast<size_t>(i)].push_back(Ink(shot.At(10 + i * 56 + x, y)));
        int ink = static_cast<int>(std::count(masks[static_cast<size_t>(i)].begin(), masks[static_cast<size_t>(i)].end(), true));
        EXPECT_GT(ink, 60) << chars[i] << " has ink";
        // The upper limit is 800 pixels, half of a 40 × 40 square; a solid block would exceed it.
        EXPECT_LT(ink, 40 * 40 / 2) << chars[i] << " is not a filled block";
    }
    for (int a = 0; a < 4; ++a)
        for (int b = a + 1; b < 4; ++b) {
            int differ = 0;
            // Counts the places where one cell has ink and the other has none. Characters drawn as
            // the same missing-glyph box would differ in almost none, which is what the limit of
            // 80 catches.
            for (size_t k = 0; k < masks[0].size(); ++k) differ += masks[static_cast<size_t>(a)][k] != masks[static_cast<size_t>(b)][k];
            EXPECT_GT(differ, 80) << chars[a] << " and " << chars[b] << " look alike";
        }
}

TEST_F(TextRenderingTest, ShadowFallsOnItsSideAndOutlineOnEverySide) {
    auto shadowed = Label("口", {10, 40}, {60, 60}, 40);
    auto shadow = shadowed->GetGameObject().AddComponent<Shadow>();
    shadow->SetEffectColor({1, 0, 0, 1});
    // The y axis points up, so -5 moves the shadow down.
    shadow->SetEffectDistance({5, -5});
    auto outlined = Label("口", {120, 40}, {60, 60}, 40);
    auto outline = outlined->GetGameObject().AddComponent<Outline>();
    outline->SetEffectColor({0, 0, 1, 1});
    outline->SetEffectDistance({3, 3});
    auto shot = Shot("effects");
    auto white = [](Rgba8 c) { return c.r > 200 && c.g > 200 && c.b > 200; };
    // The face is searched only left of x = 110, because the outlined text is white too. Red needs
    // no such limit: only the shadow has it.
    auto face = Bounds(shot, white, 0, 110), red = Bounds(shot, Reddish);
    ASSERT_EQ(face.size(), 4u);
    ASSERT_EQ(red.size(), 4u);
    EXPECT_GT(red[0], face[0]) << "the shadow starts right of the glyph";
    EXPECT_GT(red[2], face[2]) << "and reaches further right";
    EXPECT_LT(red[1], face[1]) << "it lies lower";
    EXPECT_LT(red[3], face[3]);
    // Blue on all four sides of the outlined glyph's own face.
    auto outlinedFace = Bounds(shot, white, 110, kWidth);
    ASSERT_EQ(outlinedFace.size(), 4u);
    // Bounds gives exclusive ends; taking one off makes x1 and y1 the last column and row of the
    // face. The strips below then lie just outside it, each four pixels deep, enough for an
    // outline three pixels away.
    int x0 = outlinedFace[0], y0 = outlinedFace[1], x1 = outlinedFace[2] - 1, y1 = outlinedFace[3] - 1;
    ASSERT_LT(x0, x1);
    EXPECT_GT(shot.Count(x0 - 4, y0, x0, y1, Bluish), 10) << "left";
    EXPECT_GT(shot.Count(x1 + 1, y0, x1 + 5, y1, Bluish), 10) << "right";
    EXPECT_GT(shot.Count(x0, y0 - 4, x1, y0, Bluish), 10) << "below";
    EXPECT_GT(shot.Count(x0, y1 + 1, x1, y1 + 5, Bluish), 10) << "above";
    EXPECT_EQ(shot.Count(0, 0, 110, kHeight, Bluish), 0) << "the outline belongs to its own text";
}

TEST_F(TextRenderingTest, MeshTextDrawsOutlineAndUnderlayOfItsMaterial) {
    // The plain text carries no material of its own and serves as the measure: same glyph, same
    // size, so its face can be compared with the outline of the styled one.
    auto plain = Box("plain", {10, 50}, {70, 70})->AddComponent<MeshText>();
    plain->SetText("口");
    plain->SetFontSize(48);
    plain->SetColor(Color::white());
    auto styled = Box("styled", {130, 50}, {70, 70})->AddComponent<MeshText>();
    styled->SetText("口");
    styled->SetFontSize(48);
    styled->SetColor(Color::white());
    auto material = Object::Create<Material>();
    material->SetColor("_OutlineColor", {1, 0, 0, 1});
    material->SetFloat("_OutlineWidth", 0.5f);
    material->EnableKeyword("UNDERLAY_ON");
    material->SetColor("_UnderlayColor", {0, 0, 1, 1});
    material->SetFloat("_UnderlayOffsetX", 0.8f);
    material->SetFloat("_UnderlayOffsetY", -0.8f);
    styled->SetFontSharedMaterial(material);
    auto shot = Shot("mesh text");
    // This searches the whole screen, so the limit of 100 below also requires that the styled
    // text, whose box starts at x = 130, has no pixel above 200 in all three channels.
    auto face = Bounds(shot, [](Rgba8 c) { return c.r > 200 && c.g > 200 && c.b > 200; });
    ASSERT_EQ(face.size(), 4u);
    EXPECT_LT(face[2], 100) << "the plain text has a white face and nothing else";
    EXPECT_EQ(shot.Count(0, 0, 110, kHeight, Reddish), 0);
    EXPECT_EQ(shot.Count(0, 0, 110, kHeight, Bluish), 0);
    auto red = Bounds(shot, Reddish), blue = Bounds(shot, Bluish);
    ASSERT_EQ(red.size(), 4u) << "an outline is drawn";
    ASSERT_EQ(blue.size(), 4u) << "an underlay is drawn";
    EXPECT_GT(red[2] - red[0], face[2] - face[0]) << "the outline is wider than the face";
    // The underlay shows only where the outline does not cover it, so it is told by its far edges:
    // further right for the positive x offset, lower for the negative y offset.
    EXPECT_GT(blue[2], red[2]) << "the underlay is offset to the right";
    EXPECT_LT(blue[1], red[1]) << "and down";
}

}  // namespace
