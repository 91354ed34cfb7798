#pragma once
// MeshText: the UI text of the text-mesh renderer. Its font is a MeshFontAsset,
// its outline and underlay are parameters of its shared material, its alignment a
// code of horizontal bits (1 left, 2 centre, 4 right, 8 justified, 16 flush,
// 32 geometry centre) plus vertical bits (256 top, 512 middle, 1024 bottom,
// 2048 baseline, 4096 mid-line, 8192 cap-line): 257 top left ... 1028 bottom right.
// Layout: one quad per visible character, as the plain text; the Ellipsis overflow
// ends a text cut by the rectangle with "…".
#include "engine/ui/PreferredSizeElement.h"
#include "engine/ui/MaskableGraphic.h"
#include "engine/ui/MeshFontAsset.h"
#include "engine/ui/TextGenerator.h"

#include <string>

namespace Engine {

class MeshText : public MaskableGraphic, public PreferredSizeElement {
    QX_OBJECT("MeshText")
public:
    enum class OverflowMode { Overflow = 0, Ellipsis = 1, Masking = 2, Truncate = 3, ScrollRect = 4, Page = 5, Linked = 6 };

    const std::string& GetText() const { return m_Text; }
    void SetText(const std::string& text);
    Ref<MeshFontAsset> GetFont() const { return m_FontAsset; }
    void SetFont(Ref<MeshFontAsset> font);
    // The material drawing this text: set, or else the font's.
    Ref<Material> GetFontSharedMaterial() const;
    void SetFontSharedMaterial(Ref<Material> material);
    float GetFontSize() const { return m_FontSize; }
    void SetFontSize(float size);
    int GetFontStyle() const { return m_FontStyle; }  // flags: 1 bold, 2 italic, 4 underline, ...
    void SetFontStyle(int style);
    int GetAlignment() const { return m_TextAlignment; }
    void SetAlignment(int code);
    bool GetEnableWordWrapping() const { return m_EnableWordWrapping; }
    void SetEnableWordWrapping(bool v);
    OverflowMode GetOverflowMode() const { return m_OverflowMode; }
    void SetOverflowMode(OverflowMode m);
    bool GetEnableAutoSizing() const { return m_EnableAutoSizing; }
    void SetEnableAutoSizing(bool v);
    float GetFontSizeMin() const { return m_FontSizeMin; }
    void SetFontSizeMin(float v);
    float GetFontSizeMax() const { return m_FontSizeMax; }
    void SetFontSizeMax(float v);
    float GetLineSpacing() const { return m_LineSpacing; }  // extra space between lines, in hundredths of an em
    void SetLineSpacing(float v);
    bool GetRichText() const { return m_RichText; }
    void SetRichText(bool v);

    // The engine's validation hook: re-reads every setting (after a material changed).
    void OnValidate() { m_Generator.Invalidate(); SetAllDirty(); }
    // Lays the text out and builds the mesh now.
    void ForceMeshUpdate() { m_Generator.Invalidate(); UpdateGeometry(); }
    int CharacterCountVisible() { return m_Generator.CharacterCountVisible(); }
    // The text alignment code as the nine-way anchor of the layout.
    static TextAnchor AnchorOf(int alignmentCode);
    TextGenerationSettings GetGenerationSettings(Vector2 extents) const;

    float PreferredWidth() const override;
    float PreferredHeight() const override;

    void Fields(FieldVisitor& v) override;

protected:
    void OnPopulateMesh(VertexHelper& vh) override;

private:
    void Changed();

    std::string m_Text;
    Ref<MeshFontAsset> m_FontAsset;
    Ref<Material> m_SharedMaterial;
    float m_FontSize = 36;
    int m_FontStyle = 0;
    int m_TextAlignment = 257;
    bool m_EnableWordWrapping = true;
    OverflowMode m_OverflowMode = OverflowMode::Overflow;
    bool m_EnableAutoSizing = false;
    float m_FontSizeMin = 18;
    float m_FontSizeMax = 72;
    float m_LineSpacing = 0;
    bool m_RichText = true;
    TextGenerator m_Generator;
    mutable TextGenerator m_LayoutGenerator;
};

}  // namespace Engine

QX_ENUM_NAME(Engine::MeshText::OverflowMode, "MeshText.OverflowMode")
