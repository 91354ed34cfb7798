/*
 * Connects the label's properties to the text generators and converts between their pixels and
 * rectangle units. A setter calls Changed, which drops the cached layout and requests new vertices
 * and a new layout pass. Drawing goes through PopulateFrom and m_Generator, while preferred sizes
 * are measured with m_LayoutGenerator, so measuring does not disturb the layout kept for drawing.
 * Both paths take their input from GetGenerationSettings.
 */
#include "engine/ui/Text.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Canvas.h"

#include <cmath>

namespace Engine {

QX_REGISTER_TYPE(Text, MaskableGraphic)

namespace {
struct TextEnumNames {
    TextEnumNames() {
        auto& r = TypeRegistry::Get();
        // The numbers must match the enums in TextGenerationSettings.h. The anchors run row by
        // row, three to a row, and TextGenerator.cpp relies on that to split them into row and
        // column.
        r.RegisterEnum("TextAnchor", {{"UpperLeft", 0}, {"UpperCenter", 1}, {"UpperRight", 2}, {"MiddleLeft", 3}, {"MiddleCenter", 4},
                                      {"MiddleRight", 5}, {"LowerLeft", 6}, {"LowerCenter", 7}, {"LowerRight", 8}});
        r.RegisterEnum("FontStyle", {{"Normal", 0}, {"Bold", 1}, {"Italic", 2}, {"BoldAndItalic", 3}});
        r.RegisterEnum("HorizontalWrapMode", {{"Wrap", 0}, {"Overflow", 1}});
        r.RegisterEnum("VerticalWrapMode", {{"Truncate", 0}, {"Overflow", 1}});
    }
} g_TextEnumNames;
}  // namespace

// Both dirty calls are needed: the quads must be rebuilt, and the preferred size may have changed
// as well.
void Text::Changed() {
    m_Generator.Invalidate();
    SetVerticesDirty();
    SetLayoutDirty();
}

void Text::SetText(const std::string& text) {
    if (m_Text == text) return;
    m_Text = text;
    Changed();
}

Ref<Font> Text::GetFont() const { return m_Font ? m_Font : Font::GetDefault(); }
void Text::SetFont(Ref<Font> font) { m_Font = std::move(font); Changed(); }
void Text::SetFontSize(int size) { if (m_FontSize != size) { m_FontSize = size; Changed(); } }
void Text::SetFontStyle(FontStyle style) { if (m_FontStyle != style) { m_FontStyle = style; Changed(); } }
void Text::SetAlignment(TextAnchor a) { if (m_Alignment != a) { m_Alignment = a; Changed(); } }
void Text::SetAlignByGeometry(bool v) { if (m_AlignByGeometry != v) { m_AlignByGeometry = v; Changed(); } }
void Text::SetSupportRichText(bool v) { if (m_RichText != v) { m_RichText = v; Changed(); } }
void Text::SetHorizontalOverflow(HorizontalWrapMode m) { if (m_HorizontalOverflow != m) { m_HorizontalOverflow = m; Changed(); } }
void Text::SetVerticalOverflow(VerticalWrapMode m) { if (m_VerticalOverflow != m) { m_VerticalOverflow = m; Changed(); } }
void Text::SetResizeTextForBestFit(bool v) { if (m_BestFit != v) { m_BestFit = v; Changed(); } }
void Text::SetResizeTextMinSize(int v) { if (m_MinSize != v) { m_MinSize = v; Changed(); } }
void Text::SetResizeTextMaxSize(int v) { if (m_MaxSize != v) { m_MaxSize = v; Changed(); } }
void Text::SetLineSpacing(float v) { if (m_LineSpacing != v) { m_LineSpacing = v; Changed(); } }

// A world-space root also counts as 1, so its text is laid out directly in rectangle units.
float Text::PixelsPerUnit() const {
    Canvas* canvas = GetCanvas();
    if (!canvas) return 1;
    Canvas* root = canvas->GetRootCanvas();
    return root->GetRenderMode() == RenderMode::WorldSpace ? 1 : root->GetScaleFactor();
}

TextGenerationSettings Text::GetGenerationSettings(Vector2 extents) const {
    TextGenerationSettings s;
    Ref<Font> font = GetFont();
    // The settings carry a plain pointer, and the local Ref ends with this function; another
    // owner, such as m_Font, has to keep the font alive while the settings are used.
    s.font = font.Get();
    s.color = m_Color;
    s.fontSize = m_FontSize;
    s.lineSpacing = m_LineSpacing;
    s.richText = m_RichText;
    s.scaleFactor = PixelsPerUnit();
    s.fontStyle = m_FontStyle;
    s.textAnchor = m_Alignment;
    s.alignByGeometry = m_AlignByGeometry;
    s.resizeTextForBestFit = m_BestFit;
    s.resizeTextMinSize = m_MinSize;
    s.resizeTextMaxSize = m_MaxSize;
    s.verticalOverflow = m_VerticalOverflow;
    s.horizontalOverflow = m_HorizontalOverflow;
    s.generationExtents = extents;
    if (RectTransform* rt = GetRectTransform()) s.pivot = rt->GetPivot();
    return s;
}

// The extents do not matter here, as the generator measures without wrapping. The result is in
// pixels: with scale factor 2, font size 14 is measured at 28, and a width of 100 pixels is
// returned as 50 units.
float Text::PreferredWidth() const {
    auto s = GetGenerationSettings({});
    return m_LayoutGenerator.GetPreferredWidth(m_Text, s) / PixelsPerUnit();
}

float Text::PreferredHeight() const {
    RectTransform* rt = GetRectTransform();
    // The current width decides where lines wrap and so how many there are, which means the width
    // must be settled before the height is asked for. The height extent is not used for measuring.
    auto s = GetGenerationSettings({rt ? GetPixelAdjustedRect().width : 0, 0});
    return m_LayoutGenerator.GetPreferredHeight(m_Text, s) / PixelsPerUnit();
}

void Text::PopulateFrom(const std::string& text, VertexHelper& vh) {
    // Clearing comes first so that text without visible glyphs leaves an empty mesh, not the
    // previous one.
    vh.Clear();
    Rect r = GetPixelAdjustedRect();
    auto settings = GetGenerationSettings(r.size());
    m_Generator.PopulateWithErrors(text, settings);
    const auto& verts = m_Generator.Verts();
    if (verts.empty()) return;
    float unitsPerPixel = 1 / PixelsPerUnit();
    // Whole-pixel snapping of the first glyph, applied to all of them.
    Vector2 first{verts[0].position.x * unitsPerPixel, verts[0].position.y * unitsPerPixel};
    // One offset for all glyphs keeps their spacing intact; snapping each glyph separately would
    // make the gaps uneven.
    Vector2 offset = PixelAdjustPoint(first) - first;
    bool shift = offset.x != 0 || offset.y != 0;
    UIVertex quad[4];
    // The generator emits four vertices per visible glyph. They are copied before scaling, so its
    // cached vertices stay in pixels and can be reused.
    for (size_t i = 0; i + 3 < verts.size(); i += 4) {
        for (int k = 0; k < 4; ++k) {
            quad[k] = verts[i + static_cast<size_t>(k)];
            quad[k].position = quad[k].position * unitsPerPixel;
            if (shift) quad[k].position += Vector3{offset.x, offset.y, 0};
        }
        vh.AddUIVertexQuad(quad);
    }
}

void Text::OnPopulateMesh(VertexHelper& vh) { PopulateFrom(m_Text, vh); }

void Text::Fields(FieldVisitor& v) {
    MaskableGraphic::Fields(v);
    v.Field("m_Font", m_Font);
    v.Field("m_FontSize", m_FontSize);
    v.Field("m_FontStyle", m_FontStyle);
    v.Field("m_BestFit", m_BestFit);
    v.Field("m_MinSize", m_MinSize);
    v.Field("m_MaxSize", m_MaxSize);
    v.Field("m_Alignment", m_Alignment);
    v.Field("m_AlignByGeometry", m_AlignByGeometry);
    v.Field("m_RichText", m_RichText);
    v.Field("m_HorizontalOverflow", m_HorizontalOverflow);
    v.Field("m_VerticalOverflow", m_VerticalOverflow);
    v.Field("m_LineSpacing", m_LineSpacing);
    v.Field("m_Text", m_Text);
    // A visitor may have written the fields directly, bypassing the setters and their call to
    // Changed.
    m_Generator.Invalidate();
}

}  // namespace Engine
