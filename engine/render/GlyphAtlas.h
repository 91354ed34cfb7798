#pragma once
// GlyphAtlas: glyph images of one font file packed into 8-bit pages, filled on
// demand by FreeType. Coverage atlases hold antialiased bitmaps at the pixel size
// asked for (rounded to whole pixels); distance-field atlases hold each glyph once,
// as a signed distance field at a reference size, that scales to any size and draws
// outlines and underlays. Lookups give the texture rectangle of the glyph's outline
// box, the same box the text layout places its quad on.
#include "engine/core/Math.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace Engine {

class GlyphAtlas {
public:
    enum class Kind { Coverage, DistanceField };
    static constexpr int kPageSize = 1024;
    // Reference size and spread (in texels, each side) of distance-field glyphs.
    static constexpr int kFieldSize = 48;
    static constexpr int kFieldSpread = 8;

    struct Glyph {
        int page = 0;
        // The outline box in texture coordinates (0..1, v from the top row of the page).
        float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    };
    struct Page {
        std::vector<uint8_t> pixels;  // kPageSize × kPageSize, rows from the top
        // Rows changed since the last MarkUploaded (end exclusive); none when first >= last.
        int dirtyFirst = 0, dirtyLast = 0;
        int version = 0;
    };

    // An empty path (or an unreadable file) draws every glyph as a solid box; code
    // points the font lacks come from the fallback font when it has them.
    GlyphAtlas(std::string fontPath, std::string fallbackPath, Kind kind);
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    // The glyph of a code point at a pixel size; bold glyphs are emboldened by a
    // sixteenth of the size, as the layout widens them.
    const Glyph& Find(char32_t codepoint, float pixelSize, bool bold);
    Kind GetKind() const { return m_Kind; }
    const std::string& FontPath() const { return m_Path; }
    int PageCount() const { return static_cast<int>(m_Pages.size()); }
    Page& GetPage(int index) { return m_Pages.at(static_cast<size_t>(index)); }
    void MarkUploaded(int index);
    int GlyphCount() const { return static_cast<int>(m_Glyphs.size()); }

private:
    struct Face;
    Glyph Render(char32_t codepoint, int pixelSize, bool bold);
    // Finds room for a w × h image (plus a gap) and copies it in.
    Glyph Place(const uint8_t* pixels, int w, int h, int pitch);

    std::string m_Path;
    std::string m_FallbackPath;
    Kind m_Kind;
    std::unique_ptr<Face> m_Face;
    std::vector<Page> m_Pages;
    int m_PenX = 0, m_PenY = 0, m_RowHeight = 0;
    std::unordered_map<uint64_t, Glyph> m_Glyphs;
};

}  // namespace Engine
