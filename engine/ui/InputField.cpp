/*
 * Text from the setters, typing and backspace all goes into Set, which filters the whole string
 * again, stores it, refreshes the label and then fires the change event. Filtering works on
 * decoded code points, while m_Text stays UTF-8. Focus gates keyboard input: a click sets it, and
 * disabling the component, or submitting where the return key adds no new line, clears it and
 * fires the end-edit event.
 */
#include "engine/ui/InputField.h"

#include "engine/core/TypeRegistry.h"
#include "engine/ui/RichTextParser.h"

#include <cctype>

namespace Engine {

QX_REGISTER_TYPE(InputField, Selectable)

namespace {
// The global below runs this constructor during static initialisation. The numbers repeat the enum
// values in InputField.h and must change with them.
struct InputEnumNames {
    InputEnumNames() {
        auto& r = TypeRegistry::Get();
        r.RegisterEnum("InputField.ContentType", {{"Standard", 0}, {"Autocorrected", 1}, {"IntegerNumber", 2}, {"DecimalNumber", 3},
                                                  {"Alphanumeric", 4}, {"Name", 5}, {"EmailAddress", 6}, {"Password", 7}, {"Pin", 8},
                                                  {"Custom", 9}});
        r.RegisterEnum("InputField.LineType", {{"SingleLine", 0}, {"MultiLineSubmit", 1}, {"MultiLineNewline", 2}});
    }
} g_InputEnumNames;

bool IsDigit(char32_t c) { return c >= U'0' && c <= U'9'; }
bool IsAsciiLetter(char32_t c) { return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z'); }
}  // namespace

// sofar is the text kept up to here, not the raw input. In an integer field "a-5" becomes "-5",
// because the dropped 'a' leaves sofar empty when the minus arrives.
bool InputField::Accepts(const std::u32string& sofar, char32_t c) const {
    if (c == U'\n' && m_LineType != LineType::MultiLineNewline) return false;
    switch (m_ContentType) {
        case ContentType::IntegerNumber: return IsDigit(c) || (c == U'-' && sofar.empty());
        case ContentType::DecimalNumber:
            return IsDigit(c) || (c == U'-' && sofar.empty()) || (c == U'.' && sofar.find(U'.') == std::u32string::npos);
        case ContentType::Pin: return IsDigit(c);
        case ContentType::Alphanumeric: return IsDigit(c) || IsAsciiLetter(c);
        // Code points from 0x80 up pass without a further check, which lets accented and non-Latin
        // letters through.
        case ContentType::Name: return !IsDigit(c) && (c >= 0x80 || IsAsciiLetter(c) || c == U' ' || c == U'\'' || c == U'-');
        case ContentType::EmailAddress:
            if (c == U'@') return sofar.find(U'@') == std::u32string::npos;
            return IsDigit(c) || IsAsciiLetter(c) || std::u32string_view(U"!#$%&'*+-/=?^_`{|}~.").find(c) != std::u32string_view::npos;
        default: return true;
    }
}

std::u32string InputField::Validate(const std::u32string& text) const {
    std::u32string out;
    for (char32_t c : text) {
        // Only kept characters count towards the limit: with a limit of 3, an integer field turns
        // "1a234" into "123".
        if (m_CharacterLimit > 0 && static_cast<int>(out.size()) >= m_CharacterLimit) break;
        if (!Accepts(out, c)) continue;
        // Names start each word with a capital letter.
        if (m_ContentType == ContentType::Name && (out.empty() || out.back() == U' ') && c >= U'a' && c <= U'z') c = c - U'a' + U'A';
        out.push_back(c);
    }
    return out;
}

void InputField::Set(const std::string& text, bool notify) {
    std::string valid = RichTextParser::EncodeUtf8(Validate(RichTextParser::DecodeUtf8(text)));
    // The comparison uses the filtered text, so typing a refused character neither redraws the
    // label nor fires the event.
    if (valid == m_Text) return;
    m_Text = valid;
    UpdateLabel();
    if (notify) m_OnValueChanged.Invoke(m_Text);
}

void InputField::SetContentType(ContentType t) {
    m_ContentType = t;
    // The line type has to change before Set runs, so that filtering also removes new lines
    // already in the text.
    if (t == ContentType::IntegerNumber || t == ContentType::DecimalNumber || t == ContentType::Pin || t == ContentType::Alphanumeric ||
        t == ContentType::EmailAddress || t == ContentType::Password)
        m_LineType = LineType::SingleLine;
    Set(m_Text, true);
    // Set returns early when the filter changes nothing, but the label may still have to switch
    // between plain text and asterisks.
    UpdateLabel();
}

void InputField::SetCharacterLimit(int limit) {
    m_CharacterLimit = limit < 0 ? 0 : limit;
    // Lowering the limit cuts the current text at once: "hello" with a limit of 3 becomes "hel"
    // and listeners are told.
    Set(m_Text, true);
}

void InputField::UpdateLabel() {
    if (m_ContentType == ContentType::Password) {
        // Counts code points rather than bytes, so a two-byte "é" shows as one asterisk.
        size_t n = RichTextParser::DecodeUtf8(m_Text).size();
        std::string shown;
        for (size_t i = 0; i < n; ++i) shown += m_AsteriskChar;
        ShowInLabel(shown);
    } else {
        ShowInLabel(m_Text);
    }
    if (m_Placeholder) m_Placeholder->SetEnabled(m_Text.empty());
}

void InputField::ShowInLabel(const std::string& shown) {
    if (m_TextComponent) m_TextComponent->SetText(shown);
}

void InputField::ActivateInputField() {
    if (!IsActive() || !IsInteractable()) return;
    m_Focused = true;
}

void InputField::DeactivateInputField() {
    if (!m_Focused) return;
    // Cleared before the event, so a listener that deactivates the field again stops at the check
    // above instead of firing the event twice.
    m_Focused = false;
    m_OnEndEdit.Invoke(m_Text);
}

void InputField::ProcessTyped(const std::string& typed) {
    if (!m_Focused || m_ReadOnly) return;
    Set(m_Text + typed, true);
}

void InputField::Backspace() {
    if (!m_Focused || m_ReadOnly || m_Text.empty()) return;
    // Decoding first makes pop_back remove a whole code point, not the last byte of a longer UTF-8
    // sequence.
    std::u32string t = RichTextParser::DecodeUtf8(m_Text);
    t.pop_back();
    Set(RichTextParser::EncodeUtf8(t), true);
}

void InputField::Submit() {
    if (!m_Focused) return;
    if (m_LineType == LineType::MultiLineNewline) {
        ProcessTyped("\n");
        return;
    }
    // Submit listeners run first, while the field is still focused; the end-edit event follows.
    m_OnSubmit.Invoke(m_Text);
    DeactivateInputField();
}

void InputField::OnPointerClick(PointerEventData&) { ActivateInputField(); }

void InputField::OnEnable() {
    Selectable::OnEnable();
    UpdateLabel();
}

void InputField::OnDisable() {
    DeactivateInputField();
    Selectable::OnDisable();
}

void InputField::Fields(FieldVisitor& v) {
    Selectable::Fields(v);
    TextComponentField(v);
    v.Field("m_Placeholder", m_Placeholder);
    v.Field("m_ContentType", m_ContentType);
    v.Field("m_LineType", m_LineType);
    v.Field("m_CharacterLimit", m_CharacterLimit);
    v.Field("m_ReadOnly", m_ReadOnly);
    v.Field("m_Text", m_Text);
    v.Field("m_OnValueChanged", m_OnValueChanged);
    v.Field("m_OnEndEdit", m_OnEndEdit);
    v.Field("m_OnSubmit", m_OnSubmit);
}

}  // namespace Engine
