#pragma once
// A regular expression over UTF-8 text for the rich-text components: all matches
// with their groups, a match anchored at a position, and replace-all. Offsets are
// in bytes.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace QXGame {

class TextPattern {
public:
    struct Match {
        size_t start = 0, end = 0;
        std::vector<std::string> groups;  // groups[0] is the whole match
    };
    // dotAll: "." also matches a line break. Throws std::invalid_argument for a bad pattern.
    explicit TextPattern(const std::string& pattern, bool dotAll = false);
    ~TextPattern();
    TextPattern(const TextPattern&) = delete;
    TextPattern& operator=(const TextPattern&) = delete;

    std::vector<Match> Matches(std::string_view subject) const;
    // A match that starts exactly at `pos`.
    std::optional<Match> MatchAt(std::string_view subject, size_t pos) const;
    std::optional<Match> Search(std::string_view subject) const;
    std::string ReplaceAll(std::string_view subject, std::string_view replacement) const;

private:
    std::optional<Match> Run(std::string_view subject, size_t start, bool anchored) const;
    struct Code;
    std::unique_ptr<Code> m_Code;
};

}  // namespace QXGame
