#pragma once
// Parsing JSON that came from outside (downloads, package files, profiles) with a
// size and nesting limit, so a hostile document cannot exhaust memory or the stack.
#include <nlohmann/json.hpp>

#include <cstddef>
#include <string>
#include <string_view>

namespace Engine {

struct JsonLimits {
    static constexpr int kDefaultMaxDepth = 64;
    static constexpr size_t kDefaultMaxBytes = 16u * 1024u * 1024u;
};

// False with a reason in `error` when the text is not JSON or exceeds a limit.
bool ParseJsonLimited(std::string_view text, nlohmann::json& out, std::string* error = nullptr,
                      int maxDepth = JsonLimits::kDefaultMaxDepth, size_t maxBytes = JsonLimits::kDefaultMaxBytes);

}  // namespace Engine
