#pragma once
// A compiled regular expression over UTF-8 text with Unicode character classes
// (\s matches every Unicode white space). Immutable once built, so one instance may
// serve several threads.
#include <memory>
#include <string>
#include <string_view>

namespace QXGame::Common {

class Pcre2Regex {
public:
    // Throws std::invalid_argument (with the compiler's message) for a bad pattern.
    explicit Pcre2Regex(const std::string& pattern);
    ~Pcre2Regex();
    Pcre2Regex(const Pcre2Regex&) = delete;
    Pcre2Regex& operator=(const Pcre2Regex&) = delete;

    const std::string& Pattern() const { return m_Pattern; }
    // True when the pattern matches anywhere in subject.
    bool Search(std::string_view subject) const;
    // Every match replaced by replacement, taken literally.
    std::string ReplaceAll(std::string_view subject, std::string_view replacement) const;

private:
    std::string m_Pattern;
    struct Code;
    std::unique_ptr<Code> m_Code;
};

}  // namespace QXGame::Common
