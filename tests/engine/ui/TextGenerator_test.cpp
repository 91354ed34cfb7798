/*
 * Lays out short strings with a TextGenerator and compares the quads, lines and sizes it reports
 * with values worked out by hand. Most tests use a font with fixed metrics, so the numbers do not
 * depend on installed fonts; the FreeType and kerning tests load the default font instead. A test
 * adjusts the shared settings, calls Populate and then reads the generator, whose contents are
 * those of the latest Populate.
 */
#include "engine/ui/Font.h"
#include "engine/ui/TextGenerator.h"
#include "support/PlayerFixture.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

// The fixed metric table at size 10: Latin letters 5 wide, a space 3, CJK 10; ascent 8, line height 12.
class TextGeneratorTest : public QXTest::PlayerFixture {
protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        font = Font::CreateFixedMetrics();
        settings.font = font.Get();
        settings.fontSize = 10;
        // With the pivot at the upper left corner, x runs from 0 to the right and y from 0 down
        // into negative values.
        settings.pivot = {0, 1};
        settings.generationExtents = {100, 100};
    }
    // Left edge and top edge of the quad of the n-th visible character.
    Vector2 QuadTopLeft(const TextGenerator& g, int n) { return g.Verts()[static_cast<size_t>(n) * 4].position.xy(); }

    Ref<Font> font;
    TextGenerationSettings settings;
    TextGenerator gen;
};

TEST_F(TextGeneratorTest, OneQuadPerVisibleCharacterInTextOrder) {
    struct Case {
        const char* text;
        bool rich;
        int quads;
    };
    // Spaces, tabs and carriage returns make no quad. When a tag is taken as text, all its
    // characters count: 11 for the opening tag, 2 letters and 8 for the closing tag make 21. A bad
    // colour value turns its closing tag into text too, hence 15 + 1 + 8 = 24.
    const Case cases[] = {
        {"ab cd", true, 4},
        {"a\tb\r c", true, 3},
        {"<color=red>ab</color> <b>c</b>", true, 3},
        {"<color=red>ab</color>", false, 21},   // rich text off: tags are characters
        {"<b>x", true, 4},                       // unclosed tag is text
        {"</color>x", true, 9},                  // closing tag without opening is text
        {"<color=nocolor>x</color>", true, 24},  // a value that does not parse
        {"你好 世界", true, 4},
        {"", true, 0},
    };
    // Counted at the letter width of 5, the longest case is 24 × 5 = 120 wide. It would wrap in
    // the default 100 and break the check below that x keeps rising.
    settings.generationExtents = {1000, 100};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        settings.richText = c.rich;
        gen.Populate(c.text, settings);
        EXPECT_EQ(gen.VertexCount(), c.quads * 4);
        EXPECT_EQ(gen.CharacterCountVisible(), c.quads);
        for (int q = 1; q < c.quads; ++q) EXPECT_GT(QuadTopLeft(gen, q).x, QuadTopLeft(gen, q - 1).x);
    }
}

TEST_F(TextGeneratorTest, RichColourAppliesToItsRunOnly) {
    settings.color = Color::white();
    gen.Populate("<color=#FF000080>a</color>b", settings);
    ASSERT_EQ(gen.VertexCount(), 8);
    // The tags produce no vertices, so "a" owns vertices 0 to 3 and "b" 4 to 7. The alpha digits
    // 80 are hexadecimal for 128.
    EXPECT_EQ(gen.Verts()[0].color, Color(1, 0, 0, 128 / 255.0f));
    EXPECT_EQ(gen.Verts()[4].color, Color::white());
}

TEST_F(TextGeneratorTest, WrapsAtTheLastSpaceAndStartsTheWordOnTheNextLine) {
    // The whole text needs 5 + 5 + 3 + 5 + 5 = 23, so it breaks after the space. That space still
    // counts as character 2 of the first line, which makes "c" character 3.
    settings.generationExtents = {16, 100};
    gen.Populate("ab cd", settings);
    ASSERT_EQ(gen.LineCount(), 2);
    ASSERT_EQ(gen.VertexCount(), 16);
    EXPECT_NEAR(QuadTopLeft(gen, 0).x, 0.25f, 1e-4f);
    EXPECT_NEAR(QuadTopLeft(gen, 2).x, 0.25f, 1e-4f);  // "c" starts the second line
    EXPECT_NEAR(QuadTopLeft(gen, 2).y - QuadTopLeft(gen, 0).y, -12, 1e-4f);
    EXPECT_EQ(gen.Lines()[1].startCharIdx, 3);
}

TEST_F(TextGeneratorTest, BreaksLongWordsAndBetweenCjkCharacters) {
    settings.generationExtents = {12, 100};
    gen.Populate("abcd", settings);  // 5 + 5 fit, the third letter does not
    EXPECT_EQ(gen.LineCount(), 2);
    settings.generationExtents = {25, 100};
    gen.Populate("一二三四", settings);
    EXPECT_EQ(gen.LineCount(), 2);
    // Two characters of 10 fit in 25 and a third would reach 30. The quad starts 0.5 inside its 10
    // wide cell, as a letter's starts 0.25 inside its 5.
    EXPECT_NEAR(QuadTopLeft(gen, 2).x, 0.5f, 1e-4f);
}

TEST_F(TextGeneratorTest, TruncatesLinesBelowTheRectangleUnlessOverflowing) {
    settings.generationExtents = {100, 30};
    gen.Populate("a\nb\nc", settings);  // three lines of 12 need 36
    EXPECT_EQ(gen.LineCount(), 2);
    EXPECT_EQ(gen.CharacterCountVisible(), 2);
    settings.verticalOverflow = VerticalWrapMode::Overflow;
    gen.Populate("a\nb\nc", settings);
    EXPECT_EQ(gen.CharacterCountVisible(), 3);
}

TEST_F(TextGeneratorTest, AlignsLinesInsideTheRectangle) {
    struct Case {
        TextAnchor anchor;
        float left, top;  // of the line "ab" (10 wide, 12 high) in a 100 x 100 rectangle
    };
    // Centred: (100 - 10) / 2 = 45 and -(100 - 12) / 2 = -44. Lower right: 100 - 10 = 90 and -(100
    // - 12) = -88.
    const Case cases[] = {{TextAnchor::UpperLeft, 0, 0}, {TextAnchor::MiddleCenter, 45, -44}, {TextAnchor::LowerRight, 90, -88}};
    for (const auto& c : cases) {
        settings.textAnchor = c.anchor;
        gen.Populate("ab", settings);
        ASSERT_EQ(gen.LineCount(), 1);
        EXPECT_NEAR(gen.Characters()[0].cursorPos.x, c.left, 1e-3f);
        EXPECT_NEAR(gen.Lines()[0].topY, c.top, 1e-3f);
    }
}

TEST_F(TextGeneratorTest, BestFitTakesTheLargestSizeThatFits) {
    settings.resizeTextForBestFit = true;
    settings.resizeTextMinSize = 5;
    settings.resizeTextMaxSize = 40;
    settings.generationExtents = {100, 24};  // one line: 1.2 × size ≤ 24 → 20
    settings.horizontalOverflow = HorizontalWrapMode::Overflow;
    gen.Populate("abcd", settings);           // 4 × 0.5 × size ≤ 100 → 50
    // The height is the tighter limit, and 20 lies within the allowed 5 to 40; the plain fontSize
    // of 10 plays no part.
    EXPECT_EQ(gen.FontSizeUsedForBestFit(), 20);
}

TEST_F(TextGeneratorTest, PreferredSizes) {
    // The widest line decides: 6 × 5 = 30 against 23 for the first.
    EXPECT_NEAR(gen.GetPreferredWidth("ab cd\nabcdeg", settings), 30, 1e-3f);
    // A width of 16 wraps the text into two lines of 12, and the zero height does not limit the
    // answer.
    settings.generationExtents = {16, 0};
    EXPECT_NEAR(gen.GetPreferredHeight("ab cd", settings), 24, 1e-3f);
}

TEST_F(TextGeneratorTest, FreeTypeFontGivesStableMetrics) {
    auto real = Font::GetDefault();
    if (real->UsesFixedMetrics()) GTEST_SKIP() << "no font file on this machine";
    settings.font = real.Get();
    gen.Populate("汉字 ab", settings);
    EXPECT_EQ(gen.CharacterCountVisible(), 4);
    auto first = gen.Verts();
    TextGenerator again;
    again.Populate("汉字 ab", settings);
    for (size_t i = 0; i < first.size(); ++i) EXPECT_EQ(first[i].position, again.Verts()[i].position);
    EXPECT_NEAR(real->Glyph(U'汉', 10, false).advance, 10, 0.5f);
}

}  // namespace

namespace {

class FontKerningTest : public QXTest::PlayerFixture {};

TEST_F(FontKerningTest, PairsOfTheLatinFontMoveTogether) {
    auto font = Font::GetDefault();
    // A missing font fails this test, whereas the FreeType test above skips itself.
    ASSERT_FALSE(font->UsesFixedMetrics()) << "the CJK font (fonts-droid-fallback, scripts/setup.sh) is missing";
    ASSERT_FALSE(font->FallbackPath().empty()) << "the Latin font (fonts-dejavu-core, scripts/setup.sh) is missing";
    EXPECT_TRUE(font->HasCharacter(U'A')) << "Latin letters come from the fallback font";
    EXPECT_LT(font->Kerning(U'A', U'V', 20), -0.5f);
    EXPECT_EQ(font->Kerning(U'汉', U'字', 20), 0.0f) << "the CJK font has no kerning";
    TextGenerationSettings s;
    s.font = font.Get();
    s.fontSize = 20;
    TextGenerator gen;
    // Measured one by one the letters have no neighbour to kern with, so the pair must differ from
    // their sum by exactly one kerning value.
    float pair = gen.GetPreferredWidth("AV", s), apart = gen.GetPreferredWidth("A", s) + gen.GetPreferredWidth("V", s);
    EXPECT_NEAR(pair, apart + font->Kerning(U'A', U'V', 20), 0.01f);
}

}  // namespace
