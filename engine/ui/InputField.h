#pragma once
// InputField: an editable text. A click focuses it; the platform's keyboard then
// sends typed text, backspaces and submits. Each change is checked against the
// content type and the character limit; the label shows the text (asterisks for
// passwords) and the placeholder only while the text is empty.
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIEvent.h"

#include <string>

namespace Engine {

class InputField : public Selectable, public IPointerClickHandler {
    QX_OBJECT("InputField")
public:
    enum class ContentType { Standard = 0, Autocorrected, IntegerNumber, DecimalNumber, Alphanumeric, Name, EmailAddress, Password, Pin, Custom };
    enum class LineType { SingleLine = 0, MultiLineSubmit = 1, MultiLineNewline = 2 };

    const std::string& GetText() const { return m_Text; }
    void SetText(const std::string& text) { Set(text, true); }
    void SetTextWithoutNotify(const std::string& text) { Set(text, false); }
    ContentType GetContentType() const { return m_ContentType; }
    void SetContentType(ContentType t);
    LineType GetLineType() const { return m_LineType; }
    void SetLineType(LineType t) { m_LineType = t; }
    // 0: no limit; counted in characters.
    int GetCharacterLimit() const { return m_CharacterLimit; }
    void SetCharacterLimit(int limit);
    bool GetReadOnly() const { return m_ReadOnly; }
    void SetReadOnly(bool v) { m_ReadOnly = v; }
    Ref<Text> GetTextComponent() const { return m_TextComponent; }
    void SetTextComponent(Ref<Text> t) { m_TextComponent = std::move(t); UpdateLabel(); }
    Ref<Graphic> GetPlaceholder() const { return m_Placeholder; }
    void SetPlaceholder(Ref<Graphic> p) { m_Placeholder = std::move(p); UpdateLabel(); }

    UIEvent<std::string>& OnValueChanged() { return m_OnValueChanged; }
    UIEvent<std::string>& OnEndEdit() { return m_OnEndEdit; }
    UIEvent<std::string>& OnSubmit() { return m_OnSubmit; }

    bool IsFocused() const { return m_Focused; }
    void ActivateInputField();
    // Ends editing: fires onEndEdit with the text.
    void DeactivateInputField();
    // Keyboard input while focused; characters the content type refuses are dropped.
    void ProcessTyped(const std::string& typed);
    void Backspace();
    // The return key: a new line in multi-line fields, else the end of editing.
    void Submit();

    void OnPointerClick(PointerEventData& eventData) override;
    void Fields(FieldVisitor& v) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    // The label that shows the text; a field on another text renderer replaces these two.
    virtual void ShowInLabel(const std::string& shown);
    virtual void TextComponentField(FieldVisitor& v) { v.Field("m_TextComponent", m_TextComponent); }
    void UpdateLabel();

private:
    void Set(const std::string& text, bool notify);
    // The text as the content type and limit allow it.
    std::u32string Validate(const std::u32string& text) const;
    bool Accepts(const std::u32string& sofar, char32_t c) const;

    Ref<Text> m_TextComponent;
    Ref<Graphic> m_Placeholder;
    ContentType m_ContentType = ContentType::Standard;
    LineType m_LineType = LineType::SingleLine;
    int m_CharacterLimit = 0;
    bool m_ReadOnly = false;
    std::string m_AsteriskChar = "*";
    std::string m_Text;
    UIEvent<std::string> m_OnValueChanged;
    UIEvent<std::string> m_OnEndEdit;
    UIEvent<std::string> m_OnSubmit;
    bool m_Focused = false;
};

}  // namespace Engine

QX_ENUM_NAME(Engine::InputField::ContentType, "InputField.ContentType")
QX_ENUM_NAME(Engine::InputField::LineType, "InputField.LineType")
