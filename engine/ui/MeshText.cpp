/*
 * Turns a string and its settings into quads for the canvas. The setters that affect layout go
 * through Changed, which invalidates m_Generator and marks vertices and layout dirty;
 * OnPopulateMesh then lays the text out for the current rectangle and copies the vertices over.
 * Preferred sizes use the same GetGenerationSettings but a second generator, so measuring leaves
 * the vertices kept for drawing alone.
 */
#include "engine/ui/MeshText.h"

#include "engine/core/TypeRegistry.h"

#include <cmath>

namespace Engine {

QX_REGISTER_TYPE(MeshText, MaskableGraphic)

namespace {
// The constructor registers the names during static initialisation; the numbers must stay equal to
// the OverflowMode enumerators.
struct MeshTextEnumNames {
    MeshTextEnumNames() {
        TypeRegistry::Get().RegisterEnum("MeshText.OverflowMode", {{"Overflow", 0}, {"Ellipsis", 1}, {"Masking", 2}, {"Truncate", 3},
                                                                   {"ScrollRect", 4}, {"Page", 5}, {"Linked", 6}});
    }
} g_MeshTextEnumNames;
}  // namespace

void MeshText::Changed() {
    m_Generator.Invalidate();
    SetVerticesDirty();
    SetLayoutDirty();
}

void MeshText::SetText(const std::string& text) {
    if (m_Text == text) return;
    m_Text = text;
    Changed();
}
void MeshText::SetFont(Ref<MeshFontAsset> font) { m_FontAsset = std::move(font); Changed(); }
Ref<Material> MeshText::GetFontSharedMaterial() const {
    if (m_SharedMaterial) return m_SharedMaterial;
    return m_FontAsset ? m_FontAsset->GetMaterial() : nullptr;
}
// The material is no part of the generation settings, so the laid-out text stays valid and only
// the material is marked dirty.
void MeshText::SetFontSharedMaterial(Ref<Material> material) { m_SharedMaterial = std::move(material); SetMaterialDirty(); }
void MeshText::SetFontSize(float size) { if (m_FontSize != size) { m_FontSize = size; Changed(); } }
void MeshText::SetFontStyle(int style) { if (m_FontStyle != style) { m_FontStyle = style; Changed(); } }
void MeshText::SetAlignment(int code) { if (m_TextAlignment != code) { m_TextAlignment = code; Changed(); } }
void MeshText::SetEnableWordWrapping(bool v) { if (m_EnableWordWrapping != v) { m_EnableWordWrapping = v; Changed(); } }
void MeshText::SetOverflowMode(OverflowMode m) { if (m_OverflowMode != m) { m_OverflowMode = m; Changed(); } }
void MeshText::SetEnableAutoSizing(bool v) { if (m_EnableAutoSizing != v) { m_EnableAutoSizing = v; Changed(); } }
void MeshText::SetFontSizeMin(float v) { if (m_FontSizeMin != v) { m_FontSizeMin = v; Changed(); } }
void MeshText::SetFontSizeMax(float v) { if (m_FontSizeMax != v) { m_FontSizeMax = v; Changed(); } }
void MeshText::SetLineSpacing(float v) { if (m_LineSpacing != v) { m_LineSpacing = v; Changed(); } }
void MeshText::SetRichText(bool v) { if (m_RichText != v) { m_RichText = v; Changed(); } }

// Anchors are numbered row by row, three to a row: 514 (512 + 2) gives row 1, column 1, hence 4,
// and 1028 gives row 2, column 2, hence 8.
TextAnchor MeshText::AnchorOf(int code) {
    // Justified (8) and flush (16) have no column in the nine-way anchor and fall back to 0, the
    // left.
    int column = (code & 2) || (code & 32) ? 1 : (code & 4) ? 2 : 0;
    // Cap-line counts as top, mid-line as middle and baseline as bottom; without a vertical bit
    // the row is 0.
    int row = (code & 256) || (code & 8192) ? 0 : (code & 1024) || (code & 2048) ? 2 : (code & 512) || (code & 4096) ? 1 : 0;
    return static_cast<TextAnchor>(row * 3 + column);
}

TextGenerationSettings MeshText::GetGenerationSettings(Vector2 extents) const {
    TextGenerationSettings s;
    Ref<Font> font = m_FontAsset ? m_FontAsset->GetSourceFont() : Font::GetDefault();
    s.font = font.Get();
    s.color = m_Color;
    // The layout takes whole sizes, and 0.4 would round to 0, hence the floor of 1.
    s.fontSize = std::max(1, static_cast<int>(std::lround(m_FontSize)));
    // Hundredths become a factor around 1: 0 gives 1, 50 gives 1.5.
    s.lineSpacing = 1 + m_LineSpacing / 100;
    s.richText = m_RichText;
    // Only bold (1) and italic (2) pass the mask: 5, bold with underline, becomes 1.
    s.fontStyle = static_cast<FontStyle>(m_FontStyle & 3);
    s.textAnchor = AnchorOf(m_TextAlignment);
    s.resizeTextForBestFit = m_EnableAutoSizing;
    s.resizeTextMinSize = static_cast<int>(std::lround(m_FontSizeMin));
    s.resizeTextMaxSize = static_cast<int>(std::lround(m_FontSizeMax));
    // Masking and ScrollRect are missing here because they lay out as Overflow does, without
    // cutting any lines.
    bool truncate = m_OverflowMode == OverflowMode::Truncate || m_OverflowMode == OverflowMode::Ellipsis ||
                    m_OverflowMode == OverflowMode::Page || m_OverflowMode == OverflowMode::Linked;
    s.verticalOverflow = truncate ? VerticalWrapMode::Truncate : VerticalWrapMode::Overflow;
    s.ellipsis = m_OverflowMode == OverflowMode::Ellipsis;
    s.horizontalOverflow = m_EnableWordWrapping ? HorizontalWrapMode::Wrap : HorizontalWrapMode::Overflow;
    s.generationExtents = extents;
    if (RectTransform* rt = GetRectTransform()) s.pivot = rt->GetPivot();
    return s;
}

float MeshText::PreferredWidth() const { return m_LayoutGenerator.GetPreferredWidth(m_Text, GetGenerationSettings({})); }

float MeshText::PreferredHeight() const {
    RectTransform* rt = GetRectTransform();
    // The height depends on where lines wrap, so the current width goes in and must be settled
    // before this is asked.
    return m_LayoutGenerator.GetPreferredHeight(m_Text, GetGenerationSettings({rt ? rt->GetRect().width : 0, 0}));
}

void MeshText::OnPopulateMesh(VertexHelper& vh) {
    vh.Clear();
    RectTransform* rt = GetRectTransform();
    if (!rt) return;
    m_Generator.Populate(m_Text, GetGenerationSettings(rt->GetRect().size()));
    const auto& verts = m_Generator.Verts();
    // Takes four vertices per quad and leaves out an incomplete last group: 10 vertices give two
    // quads.
    for (size_t i = 0; i + 3 < verts.size(); i += 4) vh.AddUIVertexQuad(&verts[i]);
}

void MeshText::Fields(FieldVisitor& v) {
    MaskableGraphic::Fields(v);
    v.Field("m_text", m_Text);
    v.Field("m_fontAsset", m_FontAsset);
    v.Field("m_sharedMaterial", m_SharedMaterial);
    v.Field("m_fontSize", m_FontSize);
    v.Field("m_fontStyle", m_FontStyle);
    v.Field("m_textAlignment", m_TextAlignment);
    v.Field("m_enableWordWrapping", m_EnableWordWrapping);
    v.Field("m_overflowMode", m_OverflowMode);
    v.Field("m_enableAutoSizing", m_EnableAutoSizing);
    v.Field("m_fontSizeMin", m_FontSizeMin);
    v.Field("m_fontSizeMax", m_FontSizeMax);
    v.Field("m_lineSpacing", m_LineSpacing);
    v.Field("m_isRichText", m_RichText);
    // A visitor may write the members directly, past the setters, so the old layout can't be kept.
    m_Generator.Invalidate();
}

}  // namespace Engine
