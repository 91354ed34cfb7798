/*
 * Turns a string into positioned glyph quads, working in pixels with the origin at the rectangle's
 * pivot and y pointing up. Populate parses the text into styled characters, Break places them on
 * lines, Ellipsize optionally shortens those lines, and Emit aligns them and writes vertices,
 * character and line records. Lines refer to characters by index, so the character list must stay
 * in order between these steps. The preferred-size methods share the parser and Break but leave
 * the results stored by Populate alone.
 */
#include "engine/ui/TextGenerator.h"

#include "engine/ui/Font.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

// Slack for float rounding, so that text which exactly fills the rectangle is not wrapped or
// dropped.
constexpr float kEpsilon = 0.001f;
constexpr float kItalicSlant = 0.2f;  // horizontal shift per unit of height above the baseline

// Characters that allow a line break on either side without a space. The hiragana U+3042, for
// example, falls in the first range.
bool IsCjk(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF) ||
           (c >= 0x3000 && c <= 0x303F) || c >= 0x20000;
}
// Blanks take up room but get no quad, never start a wrap and do not count towards line width. A
// no-break space is not among them, so it does not offer a break.
bool IsBlank(char32_t c) { return c == U' ' || c == U'\t' || c == U'\n' || c == U'\r'; }

const Font& FontOf(const TextGenerationSettings& s) {
    if (s.font) return *s.font;
    // The static Ref keeps the default font alive, so the returned reference stays valid after the
    // call.
    static Ref<Font> fallback;
    if (!fallback) fallback = Font::GetDefault();
    return *fallback;
}

// Relies on the anchors' numbering: MiddleRight is 5, so its column is 5 % 3 = 2 (right) and its
// row is 5 / 3 = 1 (middle).
int HorizontalColumn(TextAnchor a) { return static_cast<int>(a) % 3; }
int VerticalRow(TextAnchor a) { return static_cast<int>(a) / 3; }

}  // namespace

// Places glyphs left to right from x = 0 and starts a new line at each newline and, with wrap on,
// where the next glyph would pass the limit. There is always at least one line: empty text gives
// one empty line, and "a\n" gives two lines.
std::vector<TextGenerator::Line> TextGenerator::Break(const std::vector<StyledChar>& chars, const TextGenerationSettings& s, float size,
                                                      bool wrap) const {
    const Font& font = FontOf(s);
    float limit = s.generationExtents.x * s.scaleFactor;
    std::vector<Line> lines;
    Line cur;
    float pen = 0;
    size_t breakAt = 0;  // index into cur.glyphs where a new line may start (0: none)
    bool fontBold = s.fontStyle == FontStyle::Bold || s.fontStyle == FontStyle::BoldAndItalic;
    float spaceAdvance = font.Glyph(U' ', size, false).advance;

    // Closes the current line at `end` and resets the pen and break position, so a caller that
    // carries glyphs over must set the pen again afterwards.
    auto finish = [&](size_t end) {
        cur.end = end;
        lines.push_back(std::move(cur));
        cur = Line{};
        cur.start = end + 1;
        pen = 0;
        breakAt = 0;
    };
    for (size_t i = 0; i < chars.size(); ++i) {
        const StyledChar& c = chars[i];
        if (c.codepoint == U'\n') {
            finish(i);
            continue;
        }
        if (c.codepoint == U'\r') continue;
        // A size from a tag is in font units and needs scaling; `size` already includes the scale
        // factor.
        float csize = c.size > 0 ? c.size * s.scaleFactor : size;
        GlyphMetrics g;
        if (c.quad) {
            float w = csize * c.quadWidth;
            // An image spans the font's descent to ascent. At size 20 with quadWidth 1.5 it is 30
            // wide.
            g = {w, 0, w, -font.Descent(csize), font.Ascent(csize)};
        } else if (c.codepoint == U'\t') {
            g.advance = spaceAdvance * 4;
        } else {
            g = font.Glyph(c.codepoint, csize, fontBold || c.bold);
        }
        bool blank = IsBlank(c.codepoint);
        // Kerning between neighbours of one size on one line.
        if (!cur.glyphs.empty() && !c.quad) {
            const Placed& prev = cur.glyphs.back();
            if (prev.size == csize && !chars[prev.index].quad) pen += font.Kerning(chars[prev.index].codepoint, c.codepoint, csize);
        }
        // Requiring a glyph on the line means a glyph wider than the limit still gets placed,
        // instead of producing empty lines for ever. Blanks may hang past the limit.
        if (wrap && !blank && !cur.glyphs.empty() && pen + g.advance > limit + kEpsilon) {
            // With limit 50 and advances of 10, "aaa bbb" overflows at the second b. breakAt is 4,
            // just after the space, so the first b at x = 40 is carried to x = 0 and the pen
            // resumes at 10.
            if (breakAt > 0 && breakAt < cur.glyphs.size()) {
                // Carry the unfinished word to the next line.
                std::vector<Placed> carried(cur.glyphs.begin() + static_cast<std::ptrdiff_t>(breakAt), cur.glyphs.end());
                cur.glyphs.resize(breakAt);
                size_t firstCarried = carried.front().index;
                finish(firstCarried - 1);
                cur.start = firstCarried;
                float shift = carried.front().x;
                for (auto& p : carried) p.x -= shift;
                pen = carried.back().x + carried.back().glyph.advance;
                cur.glyphs = std::move(carried);
            } else {
                // Either the line ends exactly at a break or one word fills it all; in the second
                // case the word is split here.
                finish(i - 1);
                cur.start = i;
            }
        }
        // A break is allowed before this character as well as after it, hence the second
        // assignment below.
        if (IsCjk(c.codepoint) && !cur.glyphs.empty()) breakAt = cur.glyphs.size();
        cur.glyphs.push_back({i, pen, g, csize});
        pen += g.advance;
        if (blank || IsCjk(c.codepoint)) breakAt = cur.glyphs.size();
    }
    cur.end = chars.size();
    lines.push_back(std::move(cur));

    for (Line& line : lines) {
        // Starting from the base size gives empty lines a normal height; larger glyphs, blanks
        // included, can only raise it.
        line.ascent = font.Ascent(size);
        line.height = font.LineHeight(size);
        line.width = 0;
        for (const Placed& p : line.glyphs) {
            line.ascent = std::max(line.ascent, font.Ascent(p.size));
            line.height = std::max(line.height, font.LineHeight(p.size));
            // Trailing blanks are left out, so they do not push centred or right-aligned text
            // aside.
            if (!IsBlank(chars[p.index].codepoint)) line.width = std::max(line.width, p.x + p.glyph.advance);
        }
    }
    return lines;
}

// Line spacing applies between lines but not after the last: three lines of 20 at spacing 1.5 need
// 30 + 30 + 20 = 80. Width is checked only without wrapping, since wrapping already holds lines to
// the limit except for a single wider glyph.
bool TextGenerator::Fits(const std::vector<Line>& lines, const TextGenerationSettings& s, float spacing) {
    float total = 0;
    for (size_t i = 0; i < lines.size(); ++i) total += i + 1 < lines.size() ? lines[i].height * spacing : lines[i].height;
    if (total > s.generationExtents.y * s.scaleFactor + kEpsilon) return false;
    if (s.horizontalOverflow == HorizontalWrapMode::Overflow)
        for (const Line& l : lines)
            if (l.width > s.generationExtents.x * s.scaleFactor + kEpsilon) return false;
    return true;
}

bool TextGenerator::Populate(const std::string& text, const TextGenerationSettings& s) {
    // The same text and settings reuse the stored results; Invalidate is for changes that this
    // comparison should not be left to judge.
    if (m_Valid && text == m_LastText && s == m_LastSettings) return true;
    m_Verts.clear();
    m_Chars.clear();
    m_Lines.clear();
    m_VisibleCount = 0;
    m_Extents = {};
    m_LastText = text;
    m_LastSettings = s;
    m_Valid = true;
    if (s.fontSize <= 0 && !s.resizeTextForBestFit) return false;

    std::vector<StyledChar> chars = RichTextParser::Parse(text, s.richText);
    bool wrap = s.horizontalOverflow == HorizontalWrapMode::Wrap;
    int fontSize = s.fontSize;
    std::vector<Line> lines;
    if (s.resizeTextForBestFit) {
        // The minimum is at least 1 and the maximum at least the minimum, so one size or more is
        // tried.
        int lo = std::max(1, s.resizeTextMinSize), hi = std::max(lo, s.resizeTextMaxSize);
        fontSize = lo;
        // The largest size whose layout fits; the minimum when none does.
        while (lo <= hi) {
            // Binary search, which assumes that smaller sizes fit whenever a larger one does. For
            // 10 to 40 with 18 the largest that fits, it tries 25, 17, 21, 19 and 18.
            int mid = (lo + hi) / 2;
            auto trial = Break(chars, s, static_cast<float>(mid) * s.scaleFactor, wrap);
            if (Fits(trial, s, s.lineSpacing)) {
                fontSize = mid;
                lo = mid + 1;
            } else {
                hi = mid - 1;
            }
        }
    }
    m_FontSizeUsed = fontSize;
    lines = Break(chars, s, static_cast<float>(fontSize) * s.scaleFactor, wrap);
    if (s.ellipsis) Ellipsize(chars, lines, s, static_cast<float>(fontSize) * s.scaleFactor);
    Emit(chars, lines, s, static_cast<float>(fontSize) * s.scaleFactor);
    return true;
}

// Drops the lines that do not fit in height, then ends the last kept line, and each line that is
// too wide, with an ellipsis. It works whatever the overflow modes are.
void TextGenerator::Ellipsize(std::vector<StyledChar>& chars, std::vector<Line>& lines, const TextGenerationSettings& s, float size) const {
    const Font& font = FontOf(s);
    const float width = s.generationExtents.x * s.scaleFactor, height = s.generationExtents.y * s.scaleFactor;
    size_t keep = 0;
    for (float top = 0; keep < lines.size(); ++keep) {
        // With height 50, lines of 20 and spacing 1, the third line would reach 60, so two are
        // kept and the second gets the ellipsis.
        if (top + lines[keep].height > height + kEpsilon) break;
        top += lines[keep].height * s.lineSpacing;
    }
    const bool cutBelow = keep < lines.size();
    lines.resize(keep);
    bool fontBold = s.fontStyle == FontStyle::Bold || s.fontStyle == FontStyle::BoldAndItalic;
    for (size_t li = 0; li < lines.size(); ++li) {
        Line& line = lines[li];
        if (line.width <= width + kEpsilon && !(cutBelow && li + 1 == lines.size())) continue;
        // The ellipsis takes the style of the last character of the line (or of the text after it).
        StyledChar style;
        if (!line.glyphs.empty()) style = chars[line.glyphs.back().index];
        else if (line.start < chars.size()) style = chars[line.start];
        style.codepoint = U'\u2026';
        style.quad = false;
        float csize = style.size > 0 ? style.size * s.scaleFactor : size;
        GlyphMetrics dots = font.Glyph(style.codepoint, csize, fontBold || style.bold);
        while (!line.glyphs.empty()) {
            const Placed& p = line.glyphs.back();
            // Removes glyphs until the ellipsis fits right after a visible one. With width 100,
            // advances of 10 and an ellipsis of 12, eight glyphs stay and the line ends at 92. If
            // none stay, the ellipsis stands at 0 even when it is too wide.
            if (!IsBlank(chars[p.index].codepoint) && p.x + p.glyph.advance + dots.advance <= width + kEpsilon) break;
            line.glyphs.pop_back();
        }
        float pen = line.glyphs.empty() ? 0 : line.glyphs.back().x + line.glyphs.back().glyph.advance;
        // Appended at the end, because inserting it in place would shift the indices held by the
        // other glyphs.
        chars.push_back(style);
        line.glyphs.push_back({chars.size() - 1, pen, dots, csize});
        line.width = pen + dots.advance;
        line.ascent = std::max(line.ascent, font.Ascent(csize));
        line.height = std::max(line.height, font.LineHeight(csize));
    }
}

void TextGenerator::Emit(const std::vector<StyledChar>& chars, const std::vector<Line>& all, const TextGenerationSettings& s, float) {
    float width = s.generationExtents.x * s.scaleFactor, height = s.generationExtents.y * s.scaleFactor;
    float spacing = s.lineSpacing;
    // Lines that do not fit below the top are dropped when truncating.
    std::vector<const Line*> kept;
    float top = 0;
    for (const Line& l : all) {
        if (s.verticalOverflow == VerticalWrapMode::Truncate && top + l.height > height + kEpsilon) break;
        // Pointers into `all`, which must not change while they are in use.
        kept.push_back(&l);
        top += l.height * spacing;
    }
    float total = 0;
    for (size_t i = 0; i < kept.size(); ++i) total += i + 1 < kept.size() ? kept[i]->height * spacing : kept[i]->height;

    // Measured from the pivot: a 200 by 100 rectangle with pivot (0.5, 0.5) has its left edge at
    // -100 and its top at 50.
    float left = -s.pivot.x * width;
    float rectTop = (1 - s.pivot.y) * height;
    int row = VerticalRow(s.textAnchor), column = HorizontalColumn(s.textAnchor);
    // Spare height goes half above for the middle row and all above for the lower row. In that
    // rectangle, middle text 40 high starts at 50 - 30 = 20. When text is taller than the
    // rectangle, the spare is negative and it overflows upwards.
    float y = rectTop - (row == 1 ? (height - total) / 2 : row == 2 ? height - total : 0);
    float minX = INFINITY, maxX = -INFINITY;
    for (const Line* line : kept) {
        float xOffset = column == 1 ? (width - line->width) / 2 : column == 2 ? width - line->width : 0;
        float baseline = y - line->ascent;
        UILineInfo info;
        info.startCharIdx = static_cast<int>(line->start);
        info.height = line->height;
        info.topY = y;
        info.leading = line->height * (spacing - 1);
        m_Lines.push_back(info);
        minX = std::min(minX, left + xOffset);
        maxX = std::max(maxX, left + xOffset + line->width);
        for (const Placed& p : line->glyphs) {
            const StyledChar& c = chars[p.index];
            float penX = left + xOffset + p.x;
            // Recorded for blanks too, so character records and quads do not match one to one.
            m_Chars.push_back({{penX, y}, p.glyph.advance});
            if (IsBlank(c.codepoint)) continue;
            bool italic = c.italic || s.fontStyle == FontStyle::Italic || s.fontStyle == FontStyle::BoldAndItalic;
            float x0 = penX + p.glyph.minX, x1 = penX + p.glyph.maxX;
            float y0 = baseline + p.glyph.minY, y1 = baseline + p.glyph.maxY;
            // The slant pivots on the baseline: a top at 10 moves right by 2, a bottom at -3 moves
            // left by 0.6.
            float slantTop = italic ? kItalicSlant * p.glyph.maxY : 0, slantBottom = italic ? kItalicSlant * p.glyph.minY : 0;
            Color color = c.hasColor ? c.color : s.color;
            UIVertex v;
            v.color = color;
            // Which glyph the quad shows, for the renderer's glyph atlas: code point and pixel size (negative: bold).
            bool bold = c.bold || s.fontStyle == FontStyle::Bold || s.fontStyle == FontStyle::BoldAndItalic;
            v.uv1 = {static_cast<float>(c.codepoint), bold ? -p.size : p.size};
            // The order is top left, top right, bottom right, bottom left; Text::PopulateFrom
            // consumes the vertices in these groups of four.
            v.position = {x0 + slantTop, y1, 0};
            v.uv0 = {0, 1};
            m_Verts.push_back(v);
            v.position = {x1 + slantTop, y1, 0};
            v.uv0 = {1, 1};
            m_Verts.push_back(v);
            v.position = {x1 + slantBottom, y0, 0};
            v.uv0 = {1, 0};
            m_Verts.push_back(v);
            v.position = {x0 + slantBottom, y0, 0};
            v.uv0 = {0, 0};
            m_Verts.push_back(v);
            ++m_VisibleCount;
        }
        y -= line->height * spacing;
    }
    // Without kept lines minX and maxX are still infinite and m_Lines is empty, so the extents
    // stay at zero.
    if (!kept.empty()) {
        float topY = m_Lines.front().topY;
        m_Extents = {minX, topY - total, maxX - minX, total};
    }
}

// Width in pixels of the widest line when only newlines break it, at the set font size even if
// best fit is on.
float TextGenerator::GetPreferredWidth(const std::string& text, const TextGenerationSettings& settings) {
    TextGenerationSettings s = settings;
    s.horizontalOverflow = HorizontalWrapMode::Overflow;
    s.verticalOverflow = VerticalWrapMode::Overflow;
    s.resizeTextForBestFit = false;
    s.ellipsis = false;
    s.generationExtents = {0, 0};
    auto chars = RichTextParser::Parse(text, s.richText);
    float widest = 0;
    for (const Line& l : Break(chars, s, static_cast<float>(s.fontSize) * s.scaleFactor, false)) widest = std::max(widest, l.width);
    return widest;
}

float TextGenerator::GetPreferredHeight(const std::string& text, const TextGenerationSettings& settings) {
    TextGenerationSettings s = settings;
    s.verticalOverflow = VerticalWrapMode::Overflow;
    s.resizeTextForBestFit = false;
    s.ellipsis = false;
    auto chars = RichTextParser::Parse(text, s.richText);
    // The width extent is kept from the caller because it decides the wrapping; the total follows
    // the same spacing rule as Fits.
    auto lines = Break(chars, s, static_cast<float>(s.fontSize) * s.scaleFactor, s.horizontalOverflow == HorizontalWrapMode::Wrap);
    float total = 0;
    for (size_t i = 0; i < lines.size(); ++i) total += i + 1 < lines.size() ? lines[i].height * s.lineSpacing : lines[i].height;
    return total;
}

}  // namespace Engine
