#include "engine/bundle/BundleWriter.h"

#include "engine/bundle/BundleFormat.h"

#include <zstd.h>

#include <stdexcept>

namespace Engine {

namespace {
void Put(std::string& out, uint64_t v, int n) {
    for (int i = 0; i < n; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}
constexpr int kZstdLevel = 9;
}  // namespace

int BundleWriter::Add(BundleEntryType type, std::string name, std::string payload, int parent, bool compress) {
    m_Entries.push_back({type, std::move(name), std::move(payload), parent, compress});
    return static_cast<int>(m_Entries.size()) - 1;
}

std::string BundleWriter::TexturePayload(int width, int height, const std::string& encoded) {
    std::string out;
    Put(out, static_cast<uint32_t>(width), 4);
    Put(out, static_cast<uint32_t>(height), 4);
    out += encoded;
    return out;
}

std::string BundleWriter::TexturePixelsPayload(int width, int height, const std::string& rgba) {
    if (rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4) throw std::invalid_argument("texture pixels do not match its size");
    return TexturePayload(width, height, std::string(kTexturePixelsTag) + rgba);
}

std::string BundleWriter::Build() const {
    using namespace BundleFormat;
    std::string toc, data;
    for (size_t i = 0; i < m_Entries.size(); ++i) {
        const Pending& e = m_Entries[i];
        if (e.name.empty() || e.name.size() > 0xffff) throw std::invalid_argument("bundle entry name is empty or too long: " + e.name);
        if (e.parent < -1 || e.parent >= static_cast<int>(i) || (e.parent >= 0 && m_Entries[static_cast<size_t>(e.parent)].parent != -1))
            throw std::invalid_argument("bundle entry '" + e.name + "' has a bad parent");
        if (e.payload.size() > kMaxEntrySize) throw std::invalid_argument("bundle entry '" + e.name + "' is too large");
        uint8_t flags = 0;
        std::string stored;
        if (e.compress && !e.payload.empty()) {
            stored.resize(ZSTD_compressBound(e.payload.size()));
            size_t n = ZSTD_compress(stored.data(), stored.size(), e.payload.data(), e.payload.size(), kZstdLevel);
            if (!ZSTD_isError(n) && n < e.payload.size()) {
                stored.resize(n);
                flags |= kFlagZstd;
            }
        }
        const std::string& body = (flags & kFlagZstd) ? stored : e.payload;
        Put(toc, static_cast<uint8_t>(e.type), 1);
        Put(toc, flags, 1);
        Put(toc, e.name.size(), 2);
        toc += e.name;
        Put(toc, static_cast<uint32_t>(e.parent), 4);
        Put(toc, data.size(), 8);
        Put(toc, body.size(), 8);
        Put(toc, e.payload.size(), 8);
        data += body;
    }
    std::string out(kMagic, 4);
    Put(out, kVersion, 4);
    Put(out, m_Entries.size(), 4);
    Put(out, toc.size(), 4);
    Put(out, data.size(), 8);
    Put(out, 0, 8);
    out += toc;
    out += data;
    return out;
}

}  // namespace Engine
