/*
 * Turns UTF-8 text with markup into a list of styled characters. Parse decodes the bytes to code
 * points, collects the tags ReadTag recognises, pairs opening with closing ones, and then walks
 * the text again, dropping paired tags and applying their styles to the characters between them.
 * Tags that are unknown, malformed or unpaired stay in the text as ordinary characters. Positions
 * and tag lengths count code points of the decoded text, not bytes.
 */
#include "engine/ui/RichTextParser.h"

#include <cctype>
#include <charconv>
#include <optional>

namespace Engine {

namespace {

// The kind has no default, so ReadTag must set it on each path that returns a tag.
struct Tag {
    enum Kind { Bold, Italic, ColorTag, Size, Material, Quad } kind;
    bool closing = false;
    size_t length = 0;  // in code points
    Color color;
    float size = 0;
    float quadWidth = 1;
};

// Known tags are pure ASCII; one character outside it gives an empty string, which ReadTag takes
// as no tag.
std::string Narrow(std::u32string_view s) {
    std::string out;
    for (char32_t c : s) {
        if (c >= 0x80) return {};
        out.push_back(static_cast<char>(c));
    }
    return out;
}

// The whole string must be a number: "12" passes, "12px" fails because parsing stops before the
// end.
bool ParseNumber(std::string_view s, float& out) {
    if (s.empty()) return false;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

// Strips one pair of matching quotes; a lone or mismatched quote is kept as part of the value.
std::string_view Unquote(std::string_view v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) return v.substr(1, v.size() - 2);
    return v;
}

// Reads a tag at position i ("<" there); nullopt when it is not a tag we know.
std::optional<Tag> ReadTag(const std::u32string& text, size_t i) {
    size_t end = text.find(U'>', i);
    if (end == std::u32string::npos) return std::nullopt;
    std::string body = Narrow(std::u32string_view(text).substr(i + 1, end - i - 1));
    if (body.empty()) return std::nullopt;
    Tag tag;
    // Counts both brackets, so "<b>" has length 3 and Parse can skip the tag in one step.
    tag.length = end - i + 1;
    if (body[0] == '/') {
        tag.closing = true;
        body.erase(0, 1);
        if (body == "b") tag.kind = Tag::Bold;
        else if (body == "i") tag.kind = Tag::Italic;
        else if (body == "color") tag.kind = Tag::ColorTag;
        else if (body == "size") tag.kind = Tag::Size;
        else if (body == "material") tag.kind = Tag::Material;
        else return std::nullopt;
        return tag;
    }
    if (body == "b") { tag.kind = Tag::Bold; return tag; }
    if (body == "i") { tag.kind = Tag::Italic; return tag; }
    std::string_view b(body);
    // The returned view points into body, so it may be used only while body is alive and
    // unchanged.
    auto valueOf = [&](std::string_view prefix) -> std::optional<std::string_view> {
        if (b.substr(0, prefix.size()) != prefix) return std::nullopt;
        return Unquote(b.substr(prefix.size()));
    };
    if (auto v = valueOf("color=")) {
        tag.kind = Tag::ColorTag;
        if (!RichTextParser::ParseColor(*v, tag.color)) return std::nullopt;
        return tag;
    }
    if (auto v = valueOf("size=")) {
        tag.kind = Tag::Size;
        // A size must be above zero; otherwise the tag is left as visible text.
        if (!ParseNumber(*v, tag.size) || tag.size <= 0) return std::nullopt;
        return tag;
    }
    if (auto v = valueOf("material=")) {
        tag.kind = Tag::Material;
        // The number is only checked and then discarded: a paired material tag vanishes from the
        // text without changing any style.
        float m;
        if (!ParseNumber(*v, m)) return std::nullopt;
        return tag;
    }
    if (b.substr(0, 4) == "quad" && (b.size() == 4 || b[4] == ' ')) {
        tag.kind = Tag::Quad;
        // Attributes "size=N" and "width=W" matter for layout; the rest (material, x, y) are drawing details.
        size_t pos = 4;
        // For "quad size=20 width=0.5" the first round reads key "size" and value "20" and moves
        // past the space, the second reads "width" and "0.5". Unknown keys are skipped, and a word
        // without any later "=" ends the loop.
        while (pos < b.size()) {
            while (pos < b.size() && b[pos] == ' ') ++pos;
            size_t eq = b.find('=', pos);
            if (eq == std::string_view::npos) break;
            size_t next = b.find(' ', eq);
            std::string_view key = b.substr(pos, eq - pos);
            std::string_view value = Unquote(b.substr(eq + 1, (next == std::string_view::npos ? b.size() : next) - eq - 1));
            float number = 0;
            if (key == "size" && ParseNumber(value, number)) tag.size = number;
            else if (key == "width" && ParseNumber(value, number)) tag.quadWidth = number;
            pos = next == std::string_view::npos ? b.size() : next + 1;
        }
        return tag;
    }
    return std::nullopt;
}

}  // namespace

// Each byte that can't start or complete a sequence becomes U+FFFD and decoding resumes at the
// next byte, so C3 41 gives U+FFFD and then "A".
std::u32string RichTextParser::DecodeUtf8(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        // The leading bits give the sequence length; 0 marks a stray continuation byte or an
        // invalid lead.
        int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (len == 0 || i + static_cast<size_t>(len) > s.size()) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // The mask removes the length bits from the lead byte, and each continuation byte adds six
        // bits: E2 80 A6 goes 2, 0x80, 0x2026.
        char32_t cp = len == 1 ? c : c & (0x7F >> len);
        bool ok = true;
        for (int k = 1; k < len; ++k) {
            unsigned char cc = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
            if ((cc & 0xC0) != 0x80) ok = false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        if (!ok) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<size_t>(len);
    }
    return out;
}

// Picks the shortest form by range and fills it six bits at a time from the right: U+00E9 becomes
// C3 A9.
std::string RichTextParser::EncodeUtf8(std::u32string_view text) {
    std::string out;
    for (char32_t c : text) {
        if (c < 0x80) out.push_back(static_cast<char>(c));
        else if (c < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (c >> 18)));
            out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

// Accepts "#RRGGBB", "#RRGGBBAA" or a listed name in lower case; out is untouched on failure.
bool RichTextParser::ParseColor(std::string_view v, Color& out) {
    if (!v.empty() && v[0] == '#') {
        std::string_view hex = v.substr(1);
        if (hex.size() != 6 && hex.size() != 8) return false;
        unsigned value = 0;
        auto [p, ec] = std::from_chars(hex.data(), hex.data() + hex.size(), value, 16);
        if (ec != std::errc() || p != hex.data() + hex.size()) return false;
        // Six digits get full alpha in the low byte, so both forms unpack alike: "#FF8000" becomes
        // 0xFF8000FF.
        if (hex.size() == 6) value = (value << 8) | 0xFF;
        out = {((value >> 24) & 0xFF) / 255.0f, ((value >> 16) & 0xFF) / 255.0f, ((value >> 8) & 0xFF) / 255.0f, (value & 0xFF) / 255.0f};
        return true;
    }
    struct Named {
        const char* name;
        Color color;
    };
    static const Named names[] = {
        {"aqua", {0, 1, 1}}, {"black", {0, 0, 0}}, {"blue", {0, 0, 1}}, {"brown", {0.647f, 0.165f, 0.165f}},
        {"cyan", {0, 1, 1}}, {"darkblue", {0, 0, 0.627f}}, {"fuchsia", {1, 0, 1}}, {"green", {0, 0.502f, 0}},
        {"grey", {0.502f, 0.502f, 0.502f}}, {"gray", {0.502f, 0.502f, 0.502f}}, {"lightblue", {0.678f, 0.847f, 0.902f}},
        {"lime", {0, 1, 0}}, {"magenta", {1, 0, 1}}, {"maroon", {0.502f, 0, 0}}, {"navy", {0, 0, 0.502f}},
        {"olive", {0.502f, 0.502f, 0}}, {"orange", {1, 0.647f, 0}}, {"purple", {0.502f, 0, 0.502f}}, {"red", {1, 0, 0}},
        {"silver", {0.753f, 0.753f, 0.753f}}, {"teal", {0, 0.502f, 0.502f}}, {"white", {1, 1, 1}}, {"yellow", {1, 1, 0}},
    };
    for (const auto& n : names)
        if (v == n.name) {
            out = n.color;
            return true;
        }
    return false;
}

std::vector<StyledChar> RichTextParser::Parse(std::string_view utf8, bool richText) {
    std::u32string text = DecodeUtf8(utf8);
    std::vector<StyledChar> out;
    out.reserve(text.size());
    if (!richText) {
        for (size_t i = 0; i < text.size(); ++i) {
            StyledChar sc;
            sc.codepoint = text[i];
            // The index lets callers map a character back to the decoded text; with tags removed,
            // it differs from the index in out.
            sc.source = i;
            out.push_back(sc);
        }
        return out;
    }
    // First pass: which tags pair up. An opening tag pairs with the next closing tag of its kind at the same nesting.
    struct Found {
        size_t pos;
        Tag tag;
        bool used = false;
    };
    // Every "<" is tried, even inside a failed candidate: in "<<b>" the first one fails and the
    // second gives the bold tag.
    std::vector<Found> tags;
    for (size_t i = 0; i < text.size(); ++i)
        if (text[i] == U'<')
            if (auto t = ReadTag(text, i)) tags.push_back({i, *t});
    std::vector<size_t> stack;
    for (size_t k = 0; k < tags.size(); ++k) {
        Tag& t = tags[k].tag;
        if (t.kind == Tag::Quad) {
            // A quad stands alone and needs no closing tag.
            tags[k].used = true;
        } else if (!t.closing) {
            stack.push_back(k);
        } else {
            for (size_t s = stack.size(); s-- > 0;)
                if (tags[stack[s]].tag.kind == t.kind) {
                    tags[stack[s]].used = tags[k].used = true;
                    // Drops the match and everything opened after it. In "<b>a<i>b</b>c</i>" the
                    // "</b>" removes the italic too, so "<i>" and "</i>" stay visible.
                    stack.resize(s);
                    break;
                }
        }
    }
    // Second pass: apply the paired tags.
    std::vector<const Tag*> open;
    // Index of the next tag to apply. Tags lying before i are skipped as well, since a quad's body
    // can itself contain a "<" that was read as a tag.
    size_t next = 0;
    for (size_t i = 0; i < text.size();) {
        while (next < tags.size() && (tags[next].pos < i || !tags[next].used)) ++next;
        if (next < tags.size() && tags[next].pos == i) {
            const Tag& t = tags[next].tag;
            if (t.kind == Tag::Quad) {
                StyledChar q;
                // U+FFFC, the object replacement character, holds the quad's place in the text.
                q.codepoint = 0xFFFC;
                q.quad = true;
                q.size = t.size;
                q.quadWidth = t.quadWidth;
                q.source = i;
                out.push_back(q);
            } else if (!t.closing) {
                // The pointer refers into tags, so that vector must not grow during this pass.
                open.push_back(&t);
            } else {
                // Closes the innermost open tag of this kind, which brings an outer colour or size
                // back into effect.
                for (size_t s = open.size(); s-- > 0;)
                    if (open[s]->kind == t.kind) {
                        open.erase(open.begin() + static_cast<std::ptrdiff_t>(s));
                        break;
                    }
            }
            i += t.length;
            ++next;
            continue;
        }
        StyledChar c;
        c.codepoint = text[i];
        c.source = i;
        // Runs from outer to inner, so the innermost colour and size win: a blue tag inside a red
        // one gives blue, while bold and italic add up.
        for (const Tag* t : open) {
            switch (t->kind) {
                case Tag::Bold: c.bold = true; break;
                case Tag::Italic: c.italic = true; break;
                case Tag::ColorTag: c.hasColor = true; c.color = t->color; break;
                case Tag::Size: c.size = t->size; break;
                default: break;
            }
        }
        out.push_back(c);
        ++i;
    }
    return out;
}

}  // namespace Engine
