/*
 * Supplies advances, glyph boxes, kerning and line metrics, taken from a font file through
 * FreeType or from built-in proportions when no file can be used. The file is opened by the first
 * query that needs it. Glyph and kerning values are cached in ems and multiplied by the size on
 * each call, so one cache entry serves every size. Visiting the fields drops the opened face and
 * the caches, and the next query starts afresh.
 */
#include "engine/ui/Font.h"

#include "engine/core/Debug.h"
#include "engine/core/FieldVisitor.h"
#include "engine/platform/Application.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <filesystem>
#include <map>

namespace Engine {

QX_REGISTER_TYPE(Font, Object)

namespace {
constexpr const char* kDefaultFontFile = "DroidSansFallbackFull.ttf";
constexpr const char* kSystemFontFolder = "/usr/share/fonts/truetype/droid/";
// The CJK font has no Latin letters or digits; phones fall back to a Latin system font.
constexpr const char* kFallbackFontFile = "DejaVuSans.ttf";
constexpr const char* kSystemFallbackFolder = "/usr/share/fonts/truetype/dejavu/";

// Initialised once. A failure is remembered as null, which leaves fonts on fixed metrics.
FT_Library Library() {
    static FT_Library lib = [] {
        FT_Library l = nullptr;
        if (FT_Init_FreeType(&l) != 0) l = nullptr;
        return l;
    }();
    return lib;
}

// Selects the characters that FixedGlyph makes a full em wide; U+4E2D, for example, falls in the
// second range.
bool IsWide(char32_t c) {
    return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) || (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) || (c >= 0xFFE0 && c <= 0xFFE6) || c >= 0x20000;
}
}  // namespace

// Owns both FreeType handles and frees them. Lookup needs the main face to be open, so a Face is
// stored in the font only after that has succeeded.
struct Font::Face {
    FT_Face face = nullptr;
    FT_Face fallback = nullptr;  // for code points the font lacks
    float unitsPerEm = 1, fallbackUnitsPerEm = 1;
    float ascent = 0.8f, descent = 0.2f, lineHeight = 1.2f;  // in ems
    ~Face() {
        if (face) FT_Done_Face(face);
        if (fallback) FT_Done_Face(fallback);
    }
    // The face that draws a code point and its glyph index there; index 0 when neither has it.
    std::pair<FT_Face, FT_UInt> Lookup(char32_t c) const {
        // FreeType returns index 0 for a missing character, so 0 moves the search on to the
        // fallback.
        if (FT_UInt i = FT_Get_Char_Index(face, c); i != 0) return {face, i};
        if (fallback)
            if (FT_UInt i = FT_Get_Char_Index(fallback, c); i != 0) return {fallback, i};
        return {face, 0};
    }
    // Each face has its own em: 1024 units are 0.5 em in a 2048-unit font but 1.024 em in a
    // 1000-unit one. Dividing by the wrong one would missize fallback glyphs.
    float UnitsPerEm(FT_Face f) const { return f == face ? unitsPerEm : fallbackUnitsPerEm; }
};

std::string Font::FallbackFontPath() {
    std::error_code ec;
    // The packaged copy wins over the system one. An empty result means there is no fallback. The
    // error_code overload keeps a failed file check from throwing.
    std::string packaged = Application::DataPath() + "/Fonts/" + kFallbackFontFile;
    if (!Application::DataPath().empty() && std::filesystem::exists(packaged, ec)) return packaged;
    std::string system = std::string(kSystemFallbackFolder) + kFallbackFontFile;
    return std::filesystem::exists(system, ec) ? system : std::string();
}

Font::Font() = default;
Font::~Font() = default;

Ref<Font> Font::FromFile(const std::string& path) {
    auto font = Object::Create<Font>();
    // Only the path is recorded; an unreadable file shows up at the first query, as a warning and
    // fixed metrics.
    font->m_Path = path;
    font->SetName(std::filesystem::path(path).stem().string());
    return font;
}

Ref<Font> Font::CreateFixedMetrics() {
    auto font = Object::Create<Font>();
    font->SetName("FixedMetrics");
    return font;
}

Ref<Font> Font::GetDefault() {
    // One font per data path, so switching to another package picks its own font while repeated
    // calls share one object.
    static std::map<std::string, Ref<Font>> byPackage;
    std::string package = Application::DataPath();
    auto& slot = byPackage[package];
    if (slot) return slot;
    std::error_code ec;
    std::string packaged = package + "/Fonts/" + kDefaultFontFile;
    std::string system = std::string(kSystemFontFolder) + kDefaultFontFile;
    if (!package.empty() && std::filesystem::exists(packaged, ec)) slot = FromFile(packaged);
    else if (std::filesystem::exists(system, ec)) slot = FromFile(system);
    else slot = CreateFixedMetrics();
    Object::DontDestroyOnLoad(Ref<Object>(slot));
    return slot;
}

void Font::Open() const {
    if (m_Opened) return;
    // Set before the work, so a failed open is not retried and its warning appears once.
    m_Opened = true;
    if (m_Path.empty() || !Library()) return;
    auto face = std::make_unique<Face>();
    if (FT_New_Face(Library(), m_Path.c_str(), 0, &face->face) != 0) {
        face->face = nullptr;
        Debug::LogWarning("Font '" + m_Path + "' cannot be read; using fixed metrics");
        return;
    }
    FT_Face f = face->face;
    // A face may report no em size; 1000 then avoids a division by zero.
    face->unitsPerEm = f->units_per_EM > 0 ? static_cast<float>(f->units_per_EM) : 1000.0f;
    if (FT_IS_SCALABLE(f)) {
        face->ascent = static_cast<float>(f->ascender) / face->unitsPerEm;
        // FreeType gives the descender as negative below the baseline, while this field is a
        // positive distance: -500 in a 2000-unit font becomes 0.25.
        face->descent = -static_cast<float>(f->descender) / face->unitsPerEm;
        face->lineHeight = static_cast<float>(f->height) / face->unitsPerEm;
    }
    m_FallbackPath = FallbackFontPath();
    // The fallback is skipped when it is the same file as the font, since it could add no
    // characters.
    if (!m_FallbackPath.empty() && m_FallbackPath != m_Path && FT_New_Face(Library(), m_FallbackPath.c_str(), 0, &face->fallback) == 0) {
        face->fallbackUnitsPerEm = face->fallback->units_per_EM > 0 ? static_cast<float>(face->fallback->units_per_EM) : 1000.0f;
    } else {
        face->fallback = nullptr;
        m_FallbackPath.clear();
    }
    // Stored last: a null m_Face is what tells the other methods to use fixed metrics.
    m_Face = std::move(face);
}

bool Font::UsesFixedMetrics() const {
    Open();
    return !m_Face;
}

Font::UnitGlyph Font::FixedGlyph(char32_t c) {
    float advance;
    if (IsWide(c)) advance = 1.0f;
    else if (c == U' ') advance = 0.3f;
    else if (std::u32string_view(U"il.,:;'!|`jtfr()[]I").find(c) != std::u32string_view::npos) advance = 0.3f;
    else if (std::u32string_view(U"mwMW@").find(c) != std::u32string_view::npos) advance = 0.9f;
    else if (c < 0x80) advance = 0.5f;
    else advance = 0.6f;
    // The box is inset by 5% of the advance on each side: an advance of 0.5 gives 0.025 to 0.475.
    return {advance, 0.05f * advance, 0.95f * advance, -0.1f, 0.7f};
}

Font::UnitGlyph Font::UnitMetrics(char32_t c) const {
    if (auto it = m_Cache.find(c); it != m_Cache.end()) return it->second;
    Open();
    // Starts from the fixed proportions, so a character missing from both faces, or one that fails
    // to load, still takes up space.
    UnitGlyph g = FixedGlyph(c);
    if (m_Face) {
        auto [f, index] = m_Face->Lookup(c);
        // Without scaling FreeType reports font units, which the division by the em turns into
        // size-independent values.
        if (index != 0 && FT_Load_Glyph(f, index, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING) == 0) {
            const FT_Glyph_Metrics& m = f->glyph->metrics;
            float u = m_Face->UnitsPerEm(f);
            g.advance = static_cast<float>(m.horiAdvance) / u;
            g.minX = static_cast<float>(m.horiBearingX) / u;
            g.maxX = static_cast<float>(m.horiBearingX + m.width) / u;
            g.maxY = static_cast<float>(m.horiBearingY) / u;
            // The bearing is the top edge above the baseline, so subtracting the height gives the
            // bottom: 1400 - 1800 = -400, or -0.2 em at 2000 units.
            g.minY = static_cast<float>(m.horiBearingY - m.height) / u;
        }
    }
    m_Cache.emplace(c, g);
    return g;
}

bool Font::HasCharacter(char32_t c) const {
    Open();
    // The fixed proportions cover any code point, so none counts as missing.
    if (!m_Face) return true;
    return m_Face->Lookup(c).second != 0;
}

float Font::Kerning(char32_t left, char32_t right, float size) const {
    Open();
    if (!m_Face) return 0;
    // The left character fills the upper 32 bits, so the pairs AV and VA get different keys.
    uint64_t key = (static_cast<uint64_t>(left) << 32) | right;
    auto it = m_KerningCache.find(key);
    if (it == m_KerningCache.end()) {
        auto [f, a] = m_Face->Lookup(left);
        auto [g, b] = m_Face->Lookup(right);
        FT_Vector k{0, 0};
        float units = 0;
        // Only neighbours drawn from one face have a kerning pair.
        if (f == g && a != 0 && b != 0 && FT_HAS_KERNING(f) && FT_Get_Kerning(f, a, b, FT_KERNING_UNSCALED, &k) == 0)
            units = static_cast<float>(k.x) / m_Face->UnitsPerEm(f);
        // Zero is cached as well, so pairs without kerning are not looked up again.
        it = m_KerningCache.emplace(key, units).first;
    }
    // A cached -0.05 em at size 20 moves the right glyph by -1.
    return it->second * size;
}

GlyphMetrics Font::Glyph(char32_t c, float size, bool bold) const {
    UnitGlyph g = UnitMetrics(c);
    // Bold widens the advance and the right edge by a sixteenth of the size, 2 at size 32, and
    // leaves the left edge in place.
    float extra = bold ? size / 16.0f : 0.0f;
    return {g.advance * size + extra, g.minX * size, g.maxX * size + extra, g.minY * size, g.maxY * size};
}

float Font::Ascent(float size) const {
    Open();
    return (m_Face ? m_Face->ascent : 0.8f) * size;
}
float Font::Descent(float size) const {
    Open();
    return (m_Face ? m_Face->descent : 0.2f) * size;
}
float Font::LineHeight(float size) const {
    Open();
    return (m_Face ? m_Face->lineHeight : 1.2f) * size;
}

void Font::Fields(FieldVisitor& v) {
    Object::Fields(v);
    v.Field("m_Path", m_Path);
    // The visitor may have replaced the path, so everything derived from the old file is dropped
    // together. Keeping a cache would mix the old font's widths with the new one's.
    m_Opened = false;
    m_Face.reset();
    m_Cache.clear();
    m_KerningCache.clear();
}

}  // namespace Engine
