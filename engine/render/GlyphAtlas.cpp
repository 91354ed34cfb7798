/*
 * Turns code points into rectangles on glyph pages. Find looks in a map first; on a miss Render
 * has FreeType load and rasterise the outline, Place copies the bitmap into the last page, and the
 * result is cached. Pages fill in rows from a shared pen position, and each copy widens the page's
 * dirty rows until MarkUploaded empties them. When the pages run out, Place drops every page and
 * cached glyph together, so rectangles handed out earlier no longer hold.
 */
#include "engine/render/GlyphAtlas.h"

#include "engine/core/Debug.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_MODULE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Engine {

namespace {
// Empty texels kept around each image, so filtering at its edge does not pick up a neighbour.
constexpr int kGap = 1;
// Past this many pages the atlas starts over (a text that cycles through thousands of glyphs).
constexpr int kMaxPages = 8;
constexpr int kMaxPixelSize = 512;
}  // namespace

// Owns the FreeType handles. The faces go before the library, because FT_Done_FreeType also
// destroys the faces still open in it.
struct GlyphAtlas::Face {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    FT_Face fallback = nullptr;
    ~Face() {
        if (face) FT_Done_Face(face);
        if (fallback) FT_Done_Face(fallback);
        if (library) FT_Done_FreeType(library);
    }
};

GlyphAtlas::GlyphAtlas(std::string fontPath, std::string fallbackPath, Kind kind)
    : m_Path(std::move(fontPath)), m_FallbackPath(std::move(fallbackPath)), m_Kind(kind) {
    // Each early return leaves m_Face null, which is what makes Render fall back to boxes; the
    // local Face closes whatever was opened.
    if (m_Path.empty()) return;
    auto face = std::make_unique<Face>();
    if (FT_Init_FreeType(&face->library) != 0) return;
    if (FT_New_Face(face->library, m_Path.c_str(), 0, &face->face) != 0) {
        face->face = nullptr;
        Debug::LogWarning("Font '" + m_Path + "' cannot be read; glyphs draw as boxes");
        return;
    }
    // A fallback that can't be opened is not an error: Render then uses the main font alone.
    if (!m_FallbackPath.empty() && FT_New_Face(face->library, m_FallbackPath.c_str(), 0, &face->fallback) != 0) face->fallback = nullptr;
    if (kind == Kind::DistanceField) {
        // Set before any glyph is rendered, so the margins in the bitmaps match the kFieldSpread
        // that the drawing code assumes.
        FT_Int spread = kFieldSpread;
        FT_Property_Set(face->library, "sdf", "spread", &spread);
    }
    m_Face = std::move(face);
}

GlyphAtlas::~GlyphAtlas() = default;

void GlyphAtlas::MarkUploaded(int index) {
    Page& p = GetPage(index);
    p.dirtyFirst = p.dirtyLast = 0;
}

const GlyphAtlas::Glyph& GlyphAtlas::Find(char32_t codepoint, float pixelSize, bool bold) {
    // Distance-field glyphs ignore the requested size, so 20 and 90 pixels share one entry;
    // coverage glyphs get one per whole pixel size.
    int size = m_Kind == Kind::DistanceField ? kFieldSize : std::clamp(static_cast<int>(std::lround(pixelSize)), 1, kMaxPixelSize);
    // Code points need 21 bits and sizes up to 512 need 10, so the fields can't overlap: 'A' (65)
    // at size 48, not bold, gives 65 + 48 * 2^21 = 100663361.
    uint64_t key = static_cast<uint64_t>(codepoint) | (static_cast<uint64_t>(size) << 21) | (static_cast<uint64_t>(bold) << 40);
    if (auto it = m_Glyphs.find(key); it != m_Glyphs.end()) return it->second;
    // Rendered before the insertion, because Place may clear m_Glyphs. The returned reference
    // lasts until such a clear.
    Glyph g = Render(codepoint, size, bold);
    return m_Glyphs.emplace(key, g).first->second;
}

GlyphAtlas::Glyph GlyphAtlas::Render(char32_t codepoint, int size, bool bold) {
    static const uint8_t kSolid[16] = {255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255};
    auto box = [&] {
        // Without a font every glyph is a solid box over its outline box.
        Glyph g = Place(kSolid, 4, 4, 4);
        // Pulls the rectangle in by one texel per side, leaving the middle 2 × 2 of the 4 × 4
        // block, so filtering never blends in the empty gap.
        float inset = 1.0f / kPageSize;
        g.u0 += inset, g.v0 += inset, g.u1 -= inset, g.v1 -= inset;
        return g;
    };
    if (!m_Face) return box();
    FT_Face face = m_Face->face;
    FT_UInt index = FT_Get_Char_Index(face, codepoint);
    // Index 0 is the font's missing-glyph shape. It stays in use when the fallback lacks the code
    // point too.
    if (index == 0 && m_Face->fallback) {
        if (FT_UInt i = FT_Get_Char_Index(m_Face->fallback, codepoint); i != 0) {
            face = m_Face->fallback;
            index = i;
        }
    }
    // Sizes are in 1/64 point, and at 72 dpi a point is a pixel. Embedded bitmaps are refused
    // because the steps below need an outline.
    if (FT_Set_Char_Size(face, 0, static_cast<FT_F26Dot6>(size) * 64, 72, 72) != 0 ||
        FT_Load_Glyph(face, index, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0 || face->glyph->format != FT_GLYPH_FORMAT_OUTLINE)
        return box();
    FT_GlyphSlot slot = face->glyph;
    // Widens horizontally only: at size 48 the strength is 48 * 64 / 16 = 192 units, or 3 pixels.
    if (bold) FT_Outline_EmboldenXY(&slot->outline, static_cast<FT_Pos>(size) * 64 / 16, 0);
    FT_BBox cbox;
    // Measured after emboldening, so the box includes the added width, and before rendering turns
    // the slot into a bitmap.
    FT_Outline_Get_CBox(&slot->outline, &cbox);
    // Blank glyphs such as a space take no room on a page; their empty rectangle is cached like
    // any other.
    if (cbox.xMax <= cbox.xMin || cbox.yMax <= cbox.yMin) return Glyph{};
    if (FT_Render_Glyph(slot, m_Kind == Kind::DistanceField ? FT_RENDER_MODE_SDF : FT_RENDER_MODE_NORMAL) != 0) return box();
    const FT_Bitmap& bm = slot->bitmap;
    if (bm.width == 0 || bm.rows == 0) return Glyph{};
    const int w = static_cast<int>(bm.width), h = static_cast<int>(bm.rows);
    Glyph g = Place(bm.buffer, w, h, bm.pitch);
    // The outline box inside the placed bitmap, in texels from its top-left corner.
    const float px = g.u0 * kPageSize, py = g.v0 * kPageSize;
    // The bitmap can be larger than the outline box, by the spread in a distance field. With xMin
    // = 128 (2 pixels) and bitmap_left = -6, x0 is 8 texels in. The y lines subtract the other way
    // round because font y points up and rows run down.
    const float x0 = static_cast<float>(cbox.xMin) / 64 - static_cast<float>(slot->bitmap_left);
    const float x1 = static_cast<float>(cbox.xMax) / 64 - static_cast<float>(slot->bitmap_left);
    const float y0 = static_cast<float>(slot->bitmap_top) - static_cast<float>(cbox.yMax) / 64;
    const float y1 = static_cast<float>(slot->bitmap_top) - static_cast<float>(cbox.yMin) / 64;
    g.u0 = (px + x0) / kPageSize;
    g.u1 = (px + x1) / kPageSize;
    g.v0 = (py + y0) / kPageSize;
    g.v1 = (py + y1) / kPageSize;
    return g;
}

GlyphAtlas::Glyph GlyphAtlas::Place(const uint8_t* pixels, int w, int h, int pitch) {
    // An image too big for a page is cropped to 1022 texels a side, which leaves the gap on both
    // edges.
    w = std::min(w, kPageSize - 2 * kGap);
    h = std::min(h, kPageSize - 2 * kGap);
    // Starts a new row when the image and its gap don't fit: at pen 1000 a width of 30 needs 1031
    // of 1024 texels.
    if (m_Pages.empty() || m_PenX + w + kGap > kPageSize) {
        m_PenX = kGap;
        m_PenY += m_RowHeight + kGap;
        m_RowHeight = 0;
    }
    if (m_Pages.empty() || m_PenY + h + kGap > kPageSize) {
        if (static_cast<int>(m_Pages.size()) >= kMaxPages) {
            // Both go together, since cached glyphs name pages by index and would point at the
            // wrong images.
            m_Pages.clear();
            m_Glyphs.clear();
        }
        Page page;
        page.pixels.assign(static_cast<size_t>(kPageSize) * kPageSize, 0);
        m_Pages.push_back(std::move(page));
        m_PenX = m_PenY = kGap;
        m_RowHeight = 0;
    }
    const int pageIndex = static_cast<int>(m_Pages.size()) - 1;
    Page& page = m_Pages.back();
    for (int row = 0; row < h; ++row) {
        // With a negative pitch the rows are read from the last one back, so the page is still
        // filled from the top.
        const uint8_t* src = pitch >= 0 ? pixels + static_cast<ptrdiff_t>(row) * pitch : pixels + static_cast<ptrdiff_t>(h - 1 - row) * -pitch;
        std::memcpy(&page.pixels[static_cast<size_t>(m_PenY + row) * kPageSize + static_cast<size_t>(m_PenX)], src, static_cast<size_t>(w));
    }
    // An empty range is replaced, not merged, or its 0 would drag the upload up to the top row.
    if (page.dirtyFirst >= page.dirtyLast) {
        page.dirtyFirst = m_PenY;
        page.dirtyLast = m_PenY + h;
    } else {
        page.dirtyFirst = std::min(page.dirtyFirst, m_PenY);
        page.dirtyLast = std::max(page.dirtyLast, m_PenY + h);
    }
    ++page.version;
    Glyph g;
    g.page = pageIndex;
    g.u0 = static_cast<float>(m_PenX) / kPageSize;
    g.v0 = static_cast<float>(m_PenY) / kPageSize;
    g.u1 = static_cast<float>(m_PenX + w) / kPageSize;
    g.v1 = static_cast<float>(m_PenY + h) / kPageSize;
    m_PenX += w + kGap;
    m_RowHeight = std::max(m_RowHeight, h);
    return g;
}

}  // namespace Engine
