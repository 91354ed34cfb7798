/*
 * Strips characters from UTF-8 text with PCRE2 patterns. Two patterns are fixed and compiled once
 * as function-local statics. The third can be replaced at run time, so SpecialCharacterRegex
 * compares its text on each call before reusing the compiled form.
 */
#include "framework/runtime/String_extension.h"

#include "framework/common/Pcre2Regex.h"

#include <memory>
#include <mutex>

namespace Tavlen {

using QXGame::Common::Pcre2Regex;

std::string String_extension::_replaceSpecialCharacter =
    "[| \\\\ \\[ \\] \\^ \\-_*×――(^)$%~!＠@＃#$…&%￥—+=<>《》!！??？:：•`·、。，；,.;/'\"{}（）‘’“”-]+";

namespace {

// The compiled form of the last pattern seen; compiled again only when the text changes.
std::shared_ptr<const Pcre2Regex> SpecialCharacterRegex(const std::string& pattern) {
    static std::mutex mutex;
    static std::shared_ptr<const Pcre2Regex> cached;
    std::lock_guard lock(mutex);
    if (!cached || cached->Pattern() != pattern) cached = std::make_shared<const Pcre2Regex>(pattern);
    // The caller shares ownership, so a regex still in use survives when another call replaces the
    // cached one.
    return cached;
}

}  // namespace

std::string String_extension::ClearSpecialCharacter(const std::string& str) {
    return SpecialCharacterRegex(_replaceSpecialCharacter)->ReplaceAll(str, "");
}

std::string String_extension::ClearSpecialCharacter_Sensitive(const std::string& str) {
    static const Pcre2Regex sensitive("[ &＆]");
    return sensitive.ReplaceAll(str, "");
}

std::string String_extension::ClearTrim(const std::string& str) {
    static const Pcre2Regex space("\\s");
    return space.ReplaceAll(str, "");
}

}  // namespace Tavlen
