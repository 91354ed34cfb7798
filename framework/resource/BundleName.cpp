/*
 * Tests bundle names as plain text and turns a refusal into an exception that quotes the name,
 * with each NUL made visible.
 */
#include "framework/resource/BundleName.h"

#include <stdexcept>
#include <string>

namespace QXGame::Resource {

bool IsSafeBundleName(std::string_view name) {
    if (name.empty() || name.front() == '/') return false;
    // The search covers the whole text, so "a..b" is refused as well as "../a".
    if (name.find("..") != std::string_view::npos || name.find('\\') != std::string_view::npos) return false;
    return name.find('\0') == std::string_view::npos;
}

void RequireSafeBundleName(std::string_view name, const char* what) {
    if (!IsSafeBundleName(name)) {
        std::string shown;
        for (char c : name) shown += c == '\0' ? std::string("\\0") : std::string(1, c);
        throw std::runtime_error(std::string(what) + " '" + shown + "' is not a plain relative name.");
    }
}

}  // namespace QXGame::Resource
