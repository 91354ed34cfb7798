#pragma once
// Builds the bytes of a bundle file (the format in BundleFormat.h). The same entries
// in the same order always give the same bytes.
#include "engine/bundle/BundleEntryType.h"

#include <string>
#include <vector>

namespace Engine {

class BundleWriter {
public:
    // Adds an entry and returns its index; `parent` is the index of its main asset or -1.
    // With `compress`, the payload is stored zstd-compressed when that makes it smaller.
    int Add(BundleEntryType type, std::string name, std::string payload, int parent = -1, bool compress = false);
    size_t Count() const { return m_Entries.size(); }
    // Throws std::invalid_argument for an empty or over-long name or a bad parent.
    std::string Build() const;

    static std::string TexturePayload(int width, int height, const std::string& encoded);
    // Decoded pixels (RGBA8, rows from the top) after the tag "RGBA".
    static std::string TexturePixelsPayload(int width, int height, const std::string& rgba);

private:
    struct Pending {
        BundleEntryType type;
        std::string name;
        std::string payload;
        int parent;
        bool compress;
    };
    std::vector<Pending> m_Entries;
};

}  // namespace Engine
