#pragma once
// Size limits of the documents the patcher fetches, and the helpers its readers share.
#include <pugixml.hpp>

#include "engine/net/WebRequest.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace QXGame::Patch {

class RemoteDocument {
public:
    RemoteDocument() = delete;

    // Patch list, white list, server list, special repair list.
    static constexpr uint64_t MaxListBytes = 4u * 1024u * 1024u;
    // The bundle manifest of a whole game.
    static constexpr uint64_t MaxManifestBytes = 64u * 1024u * 1024u;
    static constexpr int MaxJsonDepth = 16;

    // A GET of `url` with the patch settings' connect time-out and stall limit and a
    // body limit of `maxBytes`.
    static std::shared_ptr<Engine::WebRequest> Request(const std::string& url, uint64_t maxBytes);

    // All text below the node, concatenated in document order, not trimmed.
    static std::string InnerText(const pugi::xml_node& node);
    // A decimal 32-bit integer as the patch list writes versions (surrounding white
    // space and a sign allowed).
    static bool IsInt32(std::string_view text);
    // Dot-separated decimal 32-bit integers.
    static bool IsDottedVersion(std::string_view text);
};

}  // namespace QXGame::Patch
