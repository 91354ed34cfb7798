#pragma once
// Text: a UI label. The text is laid out by a TextGenerator at the canvas's pixel
// density (font size × scale factor) and brought back to rectangle units, so
// glyph positions land on whole pixels.
#include "engine/ui/Font.h"
#include "engine/ui/PreferredSizeElement.h"
#include "engine/ui/MaskableGraphic.h"
#include "engine/ui/TextGenerator.h"

#include <string>

namespace Engine {

class Text : public MaskableGraphic, public PreferredSizeElement {
    QX_OBJECT("Text")
public:
    const std::string& GetText() const { return m_Text; }
    virtual void SetText(const std::string& text);
    // The font set on the text, or the default font.
    Ref<Font> GetFont() const;
    void SetFont(Ref<Font> font);
    int GetFontSize() const { return m_FontSize; }
    void SetFontSize(int size);
    FontStyle GetFontStyle() const { return m_FontStyle; }
    void SetFontStyle(FontStyle style);
    TextAnchor GetAlignment() const { return m_Alignment; }
    void SetAlignment(TextAnchor a);
    bool GetAlignByGeometry() const { return m_AlignByGeometry; }
    void SetAlignByGeometry(bool v);
    bool GetSupportRichText() const { return m_RichText; }
    void SetSupportRichText(bool v);
    HorizontalWrapMode GetHorizontalOverflow() const { return m_HorizontalOverflow; }
    void SetHorizontalOverflow(HorizontalWrapMode m);
    VerticalWrapMode GetVerticalOverflow() const { return m_VerticalOverflow; }
    void SetVerticalOverflow(VerticalWrapMode m);
    bool GetResizeTextForBestFit() const { return m_BestFit; }
    void SetResizeTextForBestFit(bool v);
    int GetResizeTextMinSize() const { return m_MinSize; }
    void SetResizeTextMinSize(int v);
    int GetResizeTextMaxSize() const { return m_MaxSize; }
    void SetResizeTextMaxSize(int v);
    float GetLineSpacing() const { return m_LineSpacing; }
    void SetLineSpacing(float v);

    // Canvas pixels per rectangle unit (the root canvas's scale factor; 1 without a canvas).
    float PixelsPerUnit() const;
    TextGenerationSettings GetGenerationSettings(Vector2 extents) const;
    TextGenerator& CachedTextGenerator() { return m_Generator; }
    TextGenerator& CachedTextGeneratorForLayout() { return m_LayoutGenerator; }

    float PreferredWidth() const override;
    float PreferredHeight() const override;

    void Fields(FieldVisitor& v) override;

protected:
    void OnPopulateMesh(VertexHelper& vh) override;
    // Lays `text` out for the rectangle and emits its quads (shared with derived texts).
    void PopulateFrom(const std::string& text, VertexHelper& vh);

    std::string m_Text;

private:
    void Changed();

    Ref<Font> m_Font;
    int m_FontSize = 14;
    FontStyle m_FontStyle = FontStyle::Normal;
    bool m_BestFit = false;
    int m_MinSize = 10;
    int m_MaxSize = 40;
    TextAnchor m_Alignment = TextAnchor::UpperLeft;
    bool m_AlignByGeometry = false;
    bool m_RichText = true;
    HorizontalWrapMode m_HorizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode m_VerticalOverflow = VerticalWrapMode::Truncate;
    float m_LineSpacing = 1;
    TextGenerator m_Generator;
    mutable TextGenerator m_LayoutGenerator;
};

}  // namespace Engine
