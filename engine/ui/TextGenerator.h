#pragma once
// Lays out a text inside a rectangle: rich-text styles, line breaks, word wrapping
// (at spaces, or between any two CJK characters, or inside a word longer than the
// line), line spacing, alignment, truncation of lines that do not fit (optionally
// ending with an ellipsis), and best fit.
// Output: one quad (four vertices: top-left, top-right, bottom-right, bottom-left)
// per visible character in text order; spaces, tabs, line breaks and tags have none.
#include "engine/ui/Font.h"
#include "engine/ui/RichTextParser.h"
#include "engine/ui/TextGenerationSettings.h"
#include "engine/ui/UIVertex.h"

#include <string>
#include <vector>

namespace Engine {

struct UICharInfo {
    Vector2 cursorPos;  // left end of the character on its line's top
    float charWidth = 0;
};

struct UILineInfo {
    int startCharIdx = 0;  // index into the styled characters (tags removed)
    float height = 0;
    float topY = 0;
    float leading = 0;
};

class TextGenerator {
public:
    // Lays the text out; returns false when the settings have no usable font size.
    bool Populate(const std::string& text, const TextGenerationSettings& settings);
    bool PopulateWithErrors(const std::string& text, const TextGenerationSettings& settings) { return Populate(text, settings); }
    void Invalidate() { m_Valid = false; }

    const std::vector<UIVertex>& Verts() const { return m_Verts; }
    const std::vector<UICharInfo>& Characters() const { return m_Chars; }
    const std::vector<UILineInfo>& Lines() const { return m_Lines; }
    int VertexCount() const { return static_cast<int>(m_Verts.size()); }
    int CharacterCount() const { return static_cast<int>(m_Chars.size()); }
    int CharacterCountVisible() const { return m_VisibleCount; }
    int LineCount() const { return static_cast<int>(m_Lines.size()); }
    int FontSizeUsedForBestFit() const { return m_FontSizeUsed; }
    // Bounds of the laid-out lines (in the settings' scaled units).
    Rect RectExtents() const { return m_Extents; }

    // Widest line with no wrapping, and total height with wrapping at the extents' width (scaled units).
    float GetPreferredWidth(const std::string& text, const TextGenerationSettings& settings);
    float GetPreferredHeight(const std::string& text, const TextGenerationSettings& settings);

private:
    struct Placed {
        size_t index;  // styled character
        float x;       // pen position on the line
        GlyphMetrics glyph;
        float size;
    };
    struct Line {
        size_t start = 0, end = 0;  // styled characters [start, end)
        std::vector<Placed> glyphs;
        float width = 0, ascent = 0, height = 0;
    };
    std::vector<Line> Break(const std::vector<StyledChar>& chars, const TextGenerationSettings& s, float size, bool wrap) const;
    static bool Fits(const std::vector<Line>& lines, const TextGenerationSettings& s, float spacing);
    void Ellipsize(std::vector<StyledChar>& chars, std::vector<Line>& lines, const TextGenerationSettings& s, float size) const;
    void Emit(const std::vector<StyledChar>& chars, const std::vector<Line>& lines, const TextGenerationSettings& s, float size);

    bool m_Valid = false;
    std::string m_LastText;
    TextGenerationSettings m_LastSettings;
    std::vector<UIVertex> m_Verts;
    std::vector<UICharInfo> m_Chars;
    std::vector<UILineInfo> m_Lines;
    int m_VisibleCount = 0;
    int m_FontSizeUsed = 0;
    Rect m_Extents;
};

}  // namespace Engine
