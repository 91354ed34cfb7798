#pragma once
// Splits a UTF-8 text into styled characters. With rich text on, the tags <b>, <i>,
// <color=...>, <size=N> and <material=N> apply to the text up to their matching
// closing tag, and <quad .../> stands for one image; a tag without its partner, or
// with a value that does not parse, is ordinary text.
#include "engine/core/Math.h"

#include <string>
#include <string_view>
#include <vector>

namespace Engine {

struct StyledChar {
    char32_t codepoint = 0;
    bool bold = false;
    bool italic = false;
    bool hasColor = false;
    Color color;
    float size = 0;     // 0: the text's own size
    bool quad = false;  // an inline image placeholder
    float quadWidth = 1;  // width of a quad in multiples of its size
    size_t source = 0;    // code point index in the parsed text where the character (or quad tag) starts
};

class RichTextParser {
public:
    static std::vector<StyledChar> Parse(std::string_view utf8, bool richText);
    static std::u32string DecodeUtf8(std::string_view utf8);
    static std::string EncodeUtf8(std::u32string_view text);
    // "#RRGGBB", "#RRGGBBAA" or a colour name; false when it is neither.
    static bool ParseColor(std::string_view value, Color& out);
};

}  // namespace Engine
