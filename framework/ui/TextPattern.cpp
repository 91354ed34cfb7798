/*
 * Wraps PCRE2 so that callers see only byte offsets and strings. The constructor compiles the
 * pattern once; Run does the single match that Matches, MatchAt and Search build on, and
 * ReplaceAll joins up the pieces between what Matches returns. Nothing but the compiled code is
 * kept between calls, and each Match holds its own copies of the group texts.
 */
#include "framework/ui/TextPattern.h"

// Must stand before the include: pcre2.h uses it to map the plain names to the 8-bit functions.
#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <stdexcept>

namespace QXGame {

struct TextPattern::Code {
    pcre2_code* code = nullptr;
    ~Code() {
        if (code) pcre2_code_free(code);
    }
};

TextPattern::TextPattern(const std::string& pattern, bool dotAll) : m_Code(std::make_unique<Code>()) {
    int error = 0;
    PCRE2_SIZE offset = 0;
    uint32_t options = PCRE2_UTF | PCRE2_UCP | (dotAll ? PCRE2_DOTALL : 0);
    m_Code->code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(), options, &error, &offset, nullptr);
    if (!m_Code->code) {
        PCRE2_UCHAR message[256];
        pcre2_get_error_message(error, message, sizeof(message));
        throw std::invalid_argument("bad pattern \"" + pattern + "\": " + reinterpret_cast<const char*>(message));
    }
}

// Defined here, where Code is complete, because unique_ptr needs the full type to delete it.
TextPattern::~TextPattern() = default;

std::optional<TextPattern::Match> TextPattern::Run(std::string_view subject, size_t start, bool anchored) const {
    if (start > subject.size()) return std::nullopt;
    pcre2_match_data* data = pcre2_match_data_create_from_pattern(m_Code->code, nullptr);
    // Invalid UTF-8 is matched as it is rather than refused: the texts come from content.
    int rc = pcre2_match(m_Code->code, reinterpret_cast<PCRE2_SPTR>(subject.data()), subject.size(), start,
                         (anchored ? PCRE2_ANCHORED : 0) | PCRE2_NO_UTF_CHECK, data, nullptr);
    std::optional<Match> result;
    if (rc > 0) {
        PCRE2_SIZE* ov = pcre2_get_ovector_pointer(data);
        Match m;
        m.start = ov[0];
        m.end = ov[1];
        uint32_t count = pcre2_get_ovector_count(data);
        // Runs over the groups of the pattern, not just those that rc reports, so groups has the
        // same size for each match; an unset group becomes an empty string.
        for (uint32_t i = 0; i < count; ++i) {
            if (ov[2 * i] == PCRE2_UNSET) m.groups.emplace_back();
            else m.groups.emplace_back(subject.substr(ov[2 * i], ov[2 * i + 1] - ov[2 * i]));
        }
        result = std::move(m);
    }
    pcre2_match_data_free(data);
    return result;
}

std::vector<TextPattern::Match> TextPattern::Matches(std::string_view subject) const {
    std::vector<Match> out;
    size_t pos = 0;
    // The bound is inclusive so that an empty match at the end is found: "a*" on "ba" gives 0-0,
    // 1-2 and 2-2.
    while (pos <= subject.size()) {
        auto m = Run(subject, pos, false);
        if (!m) break;
        // An empty match moves on by one character.
        pos = m->end > m->start ? m->end : m->end + 1;
        while (pos < subject.size() && (static_cast<unsigned char>(subject[pos]) & 0xC0) == 0x80) ++pos;
        out.push_back(std::move(*m));
    }
    return out;
}

std::optional<TextPattern::Match> TextPattern::MatchAt(std::string_view subject, size_t pos) const { return Run(subject, pos, true); }

std::optional<TextPattern::Match> TextPattern::Search(std::string_view subject) const { return Run(subject, 0, false); }

// The replacement goes in literally, with no group references.
std::string TextPattern::ReplaceAll(std::string_view subject, std::string_view replacement) const {
    std::string out;
    size_t last = 0;
    for (const Match& m : Matches(subject)) {
        out.append(subject.substr(last, m.start - last));
        out.append(replacement);
        last = m.end;
    }
    out.append(subject.substr(last));
    return out;
}

}  // namespace QXGame
