/*
 * Makes links inside a text clickable. GetOutputText turns each link tag into a colour tag and
 * notes which vertices the link's glyphs will take; OnPopulateMesh draws that output and turns the
 * vertex ranges into boxes; OnPointerClick looks for the box under the pointer and raises
 * m_OnHrefClick, which OnHrefClick answers. The steps share m_HrefInfos, so m_OutputText and the
 * ranges must come from the same GetOutputText call. Calling it with some other text replaces the
 * links of the text on show.
 */
#include "framework/ui/TextHref.h"

#include "engine/core/Debug.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/RichTextParser.h"
#include "framework/common/FrameworkUtils.h"
#include "framework/launcher/PackageBridge.h"

#include <algorithm>

namespace QXGame {

QX_REGISTER_TYPE(TextHref, Engine::Text)

namespace {
// Positions are counted in code points, not bytes, to compare with the parser's source positions:
// "点a" is 4 bytes but 2 code points.
size_t CodePoints(const std::string& s) { return Engine::RichTextParser::DecodeUtf8(s).size(); }

// The layout emits one quad per character but for blanks.
bool HasQuad(const Engine::StyledChar& c) {
    // A character misjudged here would shift the ranges of the links after it by four vertices.
    return c.quad || (c.codepoint != U' ' && c.codepoint != U'\t' && c.codepoint != U'\n' && c.codepoint != U'\r');
}

std::string RemoveAll(std::string s, const std::string& what) {
    // The search starts over after each removal, so a match formed by the joined ends goes too:
    // taking "ab" out of "aabb" leaves nothing. The string to remove must not be empty, or the
    // loop would not end.
    for (size_t pos; (pos = s.find(what)) != std::string::npos;) s.erase(pos, what.size());
    return s;
}
}  // namespace

const TextPattern& TextHref::s_HrefRegex() {
    // Group 1 is the target, which ends at a blank or ">", and group 2 the link's text. The text
    // is matched lazily, so two links on one line stay two matches.
    static const TextPattern pattern("<a href=([^>\\n\\s]+)>(.*?)(</a>)", true);
    return pattern;
}

std::string TextHref::ReplaceRichText(const std::string& str) {
    static const TextPattern colorTag("<color=(.+?)>");
    static const TextPattern hrefTag("<a href=(.+?)>");
    std::string s = colorTag.ReplaceAll(str, "");
    s = RemoveAll(s, "</color>");
    s = hrefTag.ReplaceAll(s, "");
    // Spaces go last, because the link pattern above needs the one after "<a".
    for (const char* t : {"</a>", "<b>", "</b>", "<i>", "</i>", "\n", "\t", "\r", " "}) s = RemoveAll(s, t);
    return s;
}

std::string TextHref::GetOutputText(const std::string& text) {
    s_TextBuilder.clear();
    // Cleared before the empty check, so an emptied text keeps no old links.
    m_HrefInfos.clear();
    if (text.empty()) return {};
    // Where each link's text lies in the output, in code points.
    std::vector<std::pair<size_t, size_t>> spans;
    size_t p = 0;
    size_t outputPoints = 0;
    for (const auto& m : s_HrefRegex().Matches(text)) {
        std::string seg = text.substr(p, m.start - p);
        s_TextBuilder += seg;
        s_TextBuilder += "<color=blue>";
        // The tag counts as well, since source positions refer to the whole output. With rich text
        // on, "Go <a href=x>here</a>" puts the link at 3 + 12 = 15 up to 19; "Go" makes 2 quads
        // and "here" 4, so its vertices run from 8 up to 24.
        outputPoints += CodePoints(seg) + CodePoints("<color=blue>");
        s_TextBuilder += m.groups[2];
        size_t linkPoints = CodePoints(m.groups[2]);
        spans.emplace_back(outputPoints, outputPoints + linkPoints);
        outputPoints += linkPoints + CodePoints("</color>");
        s_TextBuilder += "</color>";
        HrefInfo info;
        info.name = m.groups[1];
        m_HrefInfos.push_back(std::move(info));
        p = m.end;
    }
    s_TextBuilder += text.substr(p);
    // Vertex ranges from the characters the layout gives a quad, read with the same
    // rich-text rules as the layout, so any tag it understands is left out and a tag
    // opened before a link and closed after it still pairs.
    std::vector<Engine::StyledChar> chars = Engine::RichTextParser::Parse(s_TextBuilder, GetSupportRichText());
    size_t c = 0;
    int quads = 0;
    // The spans are in ascending order, so c and quads carry on from link to link and one pass
    // over the characters is enough.
    for (size_t k = 0; k < spans.size(); ++k) {
        for (; c < chars.size() && chars[c].source < spans[k].first; ++c)
            if (HasQuad(chars[c])) ++quads;
        m_HrefInfos[k].startIndex = 4 * quads;
        for (; c < chars.size() && chars[c].source < spans[k].second; ++c)
            if (HasQuad(chars[c])) ++quads;
        // One past the link's last vertex. A link of blanks alone ends where it starts, and
        // OnPopulateMesh skips it.
        m_HrefInfos[k].endIndex = 4 * quads;
    }
    return s_TextBuilder;
}

void TextHref::Awake() {
    m_OnHrefClick.AddListener(Engine::Action<std::string>::Bind(this, &TextHref::OnHrefClick));
    m_OutputText = GetOutputText(m_Text);
}

void TextHref::SetVerticesDirty() {
    Text::SetVerticesDirty();
    // OnPopulateMesh draws m_OutputText, not m_Text, so a changed text has to be rewritten here
    // along with its link ranges.
    m_OutputText = GetOutputText(m_Text);
}

void TextHref::OnPopulateMesh(Engine::VertexHelper& vh) {
    PopulateFrom(m_OutputText, vh);
    // The layout may have dropped glyphs that did not fit, so a range can reach past the vertices
    // really there.
    int count = vh.CurrentVertCount();
    for (HrefInfo& info : m_HrefInfos) {
        // Boxes of the previous mesh go first, so a link that is now cut off cannot be clicked at
        // its old place.
        info.boxes.clear();
        if (info.startIndex >= count || info.startIndex >= info.endIndex) continue;  // cut off, or no glyph to click
        vh.PopulateUIVertex(vert, info.startIndex);
        Engine::Vector2 mn = vert.position.xy(), mx = mn;
        for (int i = info.startIndex + 1; i < info.endIndex && i < count; ++i) {
            vh.PopulateUIVertex(vert, i);
            Engine::Vector2 pos = vert.position.xy();
            // For example, a box that began at x = 120 is closed when a vertex at x = 0 follows.
            if (pos.x < mn.x) {
                // Left of the box: the link went on on the next line.
                info.boxes.push_back(Engine::Rect::MinMaxRect(mn.x, mn.y, mx.x, mx.y));
                mn = mx = pos;
            } else {
                mn = {std::min(mn.x, pos.x), std::min(mn.y, pos.y)};
                mx = {std::max(mx.x, pos.x), std::max(mx.y, pos.y)};
            }
        }
        // The loop stores a box only when a new line starts, so the last one is still open here.
        info.boxes.push_back(Engine::Rect::MinMaxRect(mn.x, mn.y, mx.x, mx.y));
    }
}

void TextHref::OnPointerClick(Engine::PointerEventData& eventData) {
    Engine::Vector2 lp;
    // The boxes hold vertex positions in the rectangle's local space, so the screen point is
    // converted before comparing.
    if (!GetRectTransform() ||
        !Engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*GetRectTransform(), eventData.position, eventData.pressEventCamera, lp))
        return;
    for (const HrefInfo& info : m_HrefInfos)
        for (const Engine::Rect& box : info.boxes)
            if (lp.x >= box.xMin() && lp.x <= box.xMax() && lp.y >= box.yMin() && lp.y <= box.yMax()) {
                // One click raises one link at most; where boxes overlap, the earlier link in the
                // text wins.
                m_OnHrefClick.Invoke(info.name);
                return;
            }
}

void TextHref::OnHrefClick(std::string hrefName) {
    // Without a script function name the target is opened as a URL; with one, it is passed to that
    // function as its only argument and not opened here.
    if (m_ClickCallLua.empty()) {
        Common::FrameworkUtils::OpenUrl(hrefName);
    } else if (PackageBridge::callLua) {
        PackageBridge::callLua(m_ClickCallLua, {hrefName});
    } else {
        Engine::Debug::LogError("TextHref: no script runtime to call " + m_ClickCallLua);
    }
    Engine::Debug::Log("点击了 " + hrefName);
}

void TextHref::Fields(Engine::FieldVisitor& v) {
    // The output text and link ranges are not listed, as GetOutputText derives them from m_Text.
    Text::Fields(v);
    v.Field("m_OnHrefClick", m_OnHrefClick);
    v.Field("m_ClickCallLua", m_ClickCallLua);
    v.Field("hrefColor", hrefColor);
}

}  // namespace QXGame
