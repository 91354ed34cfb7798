#pragma once
// Bundle names read from files become file paths; they never leave their folder.
#include <string_view>

namespace QXGame::Resource {

// False for an empty name, an absolute one, or one holding "..", a backslash or NUL.
bool IsSafeBundleName(std::string_view name);
// Throws std::runtime_error naming the field when the name is not safe.
void RequireSafeBundleName(std::string_view name, const char* what);

}  // namespace QXGame::Resource
