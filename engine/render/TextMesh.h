#pragma once
// TextMesh: a text drawn in the world (not on a canvas): the text, its colour, its
// font and size, and the anchor of the block relative to the object's position.
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/ui/Font.h"
#include "engine/ui/TextGenerationSettings.h"

#include <string>

namespace Engine {

class TextMesh : public Component {
    QX_OBJECT("TextMesh")
public:
    const std::string& GetText() const { return m_Text; }
    void SetText(std::string text) { m_Text = std::move(text); }
    Color GetColor() const { return m_Color; }
    void SetColor(Color c) { m_Color = c; }
    Ref<Font> GetFont() const { return m_Font; }
    void SetFont(Ref<Font> font) { m_Font = std::move(font); }
    int GetFontSize() const { return m_FontSize; }
    void SetFontSize(int size) { m_FontSize = size; }
    // World units per font-size unit.
    float GetCharacterSize() const { return m_CharacterSize; }
    void SetCharacterSize(float size) { m_CharacterSize = size; }
    TextAnchor GetAnchor() const { return m_Anchor; }
    void SetAnchor(TextAnchor a) { m_Anchor = a; }
    float GetLineSpacing() const { return m_LineSpacing; }
    void SetLineSpacing(float v) { m_LineSpacing = v; }
    bool GetRichText() const { return m_RichText; }
    void SetRichText(bool v) { m_RichText = v; }

    void Fields(FieldVisitor& v) override;

private:
    std::string m_Text;
    Color m_Color = Color::white();
    Ref<Font> m_Font;
    int m_FontSize = 0;  // 0: the font's own size
    float m_CharacterSize = 1;
    TextAnchor m_Anchor = TextAnchor::UpperLeft;
    float m_LineSpacing = 1;
    bool m_RichText = true;
};

}  // namespace Engine
