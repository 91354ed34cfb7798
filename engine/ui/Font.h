#pragma once
// Font: glyph metrics for text layout. Metrics come from FreeType (unhinted, in
// font units scaled to the pixel size, so layout is the same on every machine; code
// points the file lacks come from a Latin fallback font, as on a phone) or,
// when no font file can be read, from a fixed table: CJK and full-width characters
// one em wide, Latin letters by three width classes.
#include "engine/core/Object.h"
#include "engine/core/TypeRegistry.h"

#include <memory>
#include <string>
#include <unordered_map>

namespace Engine {

struct GlyphMetrics {
    float advance = 0;
    // Bounding box relative to the pen on the baseline.
    float minX = 0, maxX = 0, minY = 0, maxY = 0;
};

class Font : public Object {
    QX_OBJECT("Font")
public:
    Font();
    ~Font() override;

    // The font of the file, or a font of the fixed table when the file cannot be read.
    static Ref<Font> FromFile(const std::string& path);
    static Ref<Font> CreateFixedMetrics();
    // The package's "Fonts/DroidSansFallbackFull.ttf", else the system's copy of that
    // font, else the fixed table; one per package folder.
    static Ref<Font> GetDefault();

    bool UsesFixedMetrics() const;
    const std::string& FilePath() const { return m_Path; }
    // The font that supplies code points the font file lacks (empty when none is installed).
    const std::string& FallbackPath() const { Open(); return m_FallbackPath; }
    // The package's "Fonts/DejaVuSans.ttf", else the system's copy, else empty.
    static std::string FallbackFontPath();

    // Metrics at a pixel size; bold widens every glyph by a sixteenth of the size.
    GlyphMetrics Glyph(char32_t codepoint, float size, bool bold) const;
    bool HasCharacter(char32_t codepoint) const;
    // The pen adjustment between two neighbours at a pixel size (0 when the font has no kerning).
    float Kerning(char32_t left, char32_t right, float size) const;
    float Ascent(float size) const;
    float Descent(float size) const;  // positive, below the baseline
    float LineHeight(float size) const;

    void Fields(FieldVisitor& v) override;

private:
    struct Face;
    struct UnitGlyph {
        float advance, minX, maxX, minY, maxY;  // in ems
    };
    void Open() const;
    UnitGlyph UnitMetrics(char32_t codepoint) const;
    static UnitGlyph FixedGlyph(char32_t codepoint);

    std::string m_Path;
    mutable std::string m_FallbackPath;
    mutable bool m_Opened = false;
    mutable std::unique_ptr<Face> m_Face;
    mutable std::unordered_map<char32_t, UnitGlyph> m_Cache;
    mutable std::unordered_map<uint64_t, float> m_KerningCache;
};

}  // namespace Engine
