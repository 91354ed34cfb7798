/*
 * Wraps a compiled PCRE2 pattern for searching and literal replacement. The constructor compiles
 * once and throws on a bad pattern, so the matching methods can rely on a non-null code. Each
 * match call allocates its own match data and only reads the compiled code, and PCRE2 failures
 * other than "no match" become exceptions.
 */
#include "framework/common/Pcre2Regex.h"

// Must precede the pcre2.h include: it maps the generic pcre2_ names to the 8-bit library, which
// fits std::string bytes.
#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <stdexcept>

namespace QXGame::Common {

struct Pcre2Regex::Code {
    // Stays null when compilation fails; pcre2_code_free accepts null, so unwinding from the
    // constructor works.
    pcre2_code* code = nullptr;
    ~Code() { pcre2_code_free(code); }
};

namespace {
struct MatchData {
    pcre2_match_data* data;
    explicit MatchData(const pcre2_code* code) : data(pcre2_match_data_create_from_pattern(code, nullptr)) {
        if (!data) throw std::bad_alloc();
    }
    ~MatchData() { pcre2_match_data_free(data); }
};

std::string ErrorText(int code) {
    PCRE2_UCHAR buffer[256];
    pcre2_get_error_message(code, buffer, sizeof buffer);
    return reinterpret_cast<const char*>(buffer);
}
}  // namespace

Pcre2Regex::Pcre2Regex(const std::string& pattern) : m_Pattern(pattern), m_Code(std::make_unique<Code>()) {
    int error = 0;
    PCRE2_SIZE offset = 0;
    // Invalid UTF-8 in a subject never matches instead of failing the search.
    m_Code->code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(),
                                 PCRE2_UTF | PCRE2_UCP | PCRE2_MATCH_INVALID_UTF, &error, &offset, nullptr);
    if (!m_Code->code)
        throw std::invalid_argument("Invalid pattern '" + pattern + "' at offset " + std::to_string(offset) + ": " + ErrorText(error));
    pcre2_jit_compile(m_Code->code, PCRE2_JIT_COMPLETE);  // falls back to the interpreter when JIT is unavailable
}

// Defined here because unique_ptr needs the complete Code type to delete it.
Pcre2Regex::~Pcre2Regex() = default;

bool Pcre2Regex::Search(std::string_view subject) const {
    MatchData md(m_Code->code);
    int rc = pcre2_match(m_Code->code, reinterpret_cast<PCRE2_SPTR>(subject.data()), subject.size(), 0, 0, md.data, nullptr);
    if (rc >= 0) return true;
    if (rc == PCRE2_ERROR_NOMATCH) return false;
    throw std::runtime_error("Regular expression search failed: " + ErrorText(rc));
}

std::string Pcre2Regex::ReplaceAll(std::string_view subject, std::string_view replacement) const {
    MatchData md(m_Code->code);
    std::string out;
    out.reserve(subject.size());
    const auto* text = reinterpret_cast<PCRE2_SPTR>(subject.data());
    PCRE2_SIZE start = 0;
    size_t copied = 0;
    // Equality is allowed so that a pattern such as "$" can still match at the very end, or in an
    // empty subject.
    while (start <= subject.size()) {
        // The whole subject is passed with a start offset, not a cut-off tail, so anchors and
        // lookbehind still see the preceding text.
        int rc = pcre2_match(m_Code->code, text, subject.size(), start, 0, md.data, nullptr);
        if (rc == PCRE2_ERROR_NOMATCH) break;
        if (rc < 0) throw std::runtime_error("Regular expression replace failed: " + ErrorText(rc));
        PCRE2_SIZE* ov = pcre2_get_ovector_pointer(md.data);
        out.append(subject.substr(copied, ov[0] - copied));
        out.append(replacement);
        copied = ov[1];
        if (ov[1] == ov[0]) {
            // an empty match: step over one whole character
            if (ov[1] >= subject.size()) break;
            // Searching again from the same offset would find the same empty match forever. UTF-8
            // continuation bytes are skipped too: before "é" (C3 A9) the step is two bytes.
            size_t next = ov[1] + 1;
            while (next < subject.size() && (static_cast<unsigned char>(subject[next]) & 0xC0) == 0x80) ++next;
            out.append(subject.substr(ov[1], next - ov[1]));
            copied = next;
            start = next;
        } else {
            start = ov[1];
        }
    }
    if (copied < subject.size()) out.append(subject.substr(copied));
    return out;
}

}  // namespace QXGame::Common
