/*
 * Parses JSON text into a document while a size check and a parser callback enforce the given
 * limits; failures come back as false.
 */
#include "engine/core/JsonLimits.h"

#include <stdexcept>

namespace Engine {

namespace {
struct TooDeep : std::runtime_error {
    using std::runtime_error::runtime_error;
};
}  // namespace

bool ParseJsonLimited(std::string_view text, nlohmann::json& out, std::string* error, int maxDepth, size_t maxBytes) {
    if (text.size() > maxBytes) {
        if (error) *error = "document larger than " + std::to_string(maxBytes) + " bytes";
        return false;
    }
    // Depth is checked before any nested value is built.
    auto guard = [maxDepth](int depth, nlohmann::json::parse_event_t event, nlohmann::json&) {
        // The outermost container has depth 0, so a limit of 2 accepts [[1]] and throws at the
        // third bracket of [[[1]]].
        if ((event == nlohmann::json::parse_event_t::object_start || event == nlohmann::json::parse_event_t::array_start) &&
            depth >= maxDepth)
            throw TooDeep("document nested deeper than " + std::to_string(maxDepth) + " levels");
        return true;
    };
    try {
        out = nlohmann::json::parse(text.begin(), text.end(), guard, true, false);
        return true;
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        // A failed parse leaves null here, not an earlier document.
        out = nullptr;
        return false;
    }
}

}  // namespace Engine
