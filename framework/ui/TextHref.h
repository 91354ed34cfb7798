#pragma once
// A UI text with links: "<a href=NAME>text</a>" shows the text in blue; the
// rectangles each link covers (one per line it spans) are found from the laid-out
// glyphs; a click inside one reports the link's name, which is then opened as an
// address or handed to a script function.
#include "engine/core/FieldVisitor.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIEvent.h"
#include "framework/ui/TextPattern.h"

#include <string>
#include <vector>

namespace QXGame {

class TextHref : public Engine::Text, public Engine::IPointerClickHandler {
    QX_OBJECT("TextHref")
public:
    class HrefInfo {
    public:
        int startIndex = 0;  // first mesh vertex of the link text
        int endIndex = 0;    // one past its last vertex
        std::string name;
        std::vector<Engine::Rect> boxes;  // in the text's local coordinates
    };
    using HrefClickEvent = Engine::UIEvent<std::string>;

    HrefClickEvent& onHrefClick() { return m_OnHrefClick; }
    void AddClickEvent(const std::string& callback) { m_ClickCallLua = callback; }
    void SetHrefTextColor(Engine::Color color) { hrefColor = color; }
    const std::vector<HrefInfo>& HrefInfos() const { return m_HrefInfos; }
    const std::string& OutputText() const { return m_OutputText; }

    // The visible characters of str: colour, link, bold and italic tags, line breaks, tabs and spaces removed.
    static std::string ReplaceRichText(const std::string& str);

    void SetVerticesDirty() override;
    void OnPointerClick(Engine::PointerEventData& eventData) override;
    void Fields(Engine::FieldVisitor& v) override;

    Engine::Color hrefColor;

protected:
    void Awake() override;
    void OnPopulateMesh(Engine::VertexHelper& vh) override;
    void OnHrefClick(std::string hrefName);
    std::string GetOutputText(const std::string& outputText);

    std::vector<HrefInfo> m_HrefInfos;
    static inline std::string s_TextBuilder;
    static const TextPattern& s_HrefRegex();
    HrefClickEvent m_OnHrefClick;
    Engine::UIVertex m_TempVerts[4];
    std::string m_OutputText;
    Engine::UIVertex vert;
    std::string m_ClickCallLua;
};

}  // namespace QXGame
