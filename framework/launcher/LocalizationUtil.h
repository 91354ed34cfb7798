#pragma once
// Picks the launcher text for the current language. The language is decided on the
// first lookup: the stored "Language" when it is non-zero, else the system language.
// Codes: 1 English, 2 simplified Chinese, 3 traditional Chinese.
#include <string>

class LocalizationUtil {
public:
    LocalizationUtil() = delete;

    static constexpr int DefaultLanguage = 2;
    static inline int CurrentLanguage = -1;  // negative until decided

    // The text of key in the current language; a string that is not a key comes
    // back as it is. Either way every "*【N】*" becomes a line feed.
    static std::string GetLocalText(const std::string& key);
    // For the rest of the process; stores nothing.
    static void SetLanguage(int language) { CurrentLanguage = language; }

    static constexpr const char* LineBreakMarker = "*【N】*";

private:
    static void DecideLanguage();
};
