#pragma once
// Text clean-up by regular expression (UTF-8, Unicode character classes).
#include <string>

namespace Tavlen {

class String_extension {
public:
    String_extension() = delete;

    // The pattern of ClearSpecialCharacter: one character class of 57 punctuation,
    // symbol and space characters, one or more. Read on every call, so callers may
    // replace it (main thread).
    static std::string _replaceSpecialCharacter;

    // Removes every run matched by _replaceSpecialCharacter.
    static std::string ClearSpecialCharacter(const std::string& str);
    // Removes every space, "&" and full-width "＆".
    static std::string ClearSpecialCharacter_Sensitive(const std::string& str);
    // Removes every white-space character.
    static std::string ClearTrim(const std::string& str);
};

}  // namespace Tavlen
