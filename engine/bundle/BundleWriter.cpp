#include "engine/bundle/BundleWriter.h"

#include "engine/bundle/BundleFormat.h"

#include <zstd.h>

#include <new>
#include <stdexcept>

namespace Engine {

namespace {
void Put(std::string& out, uint64_t v, int n) {
    for (int i = 0; i < n; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}
constexpr int kZstdLevel = 9;

// One compression context per thread, kept between bundles: a fresh one per entry costs
// an allocation and a clearing of its tables every time. The output does not depend on
// what the context compressed before.
ZSTD_CCtx* ThreadContext() {
    struct Owner {
        ZSTD_CCtx* cctx = ZSTD_createCCtx();
        ~Owner() { ZSTD_freeCCtx(cctx); }
    };
    thread_local Owner owner;
    if (!owner.cctx) throw std::bad_alloc();
    return owner.cctx;
}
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
    // Each body is kept where it is (the payload, or its compressed form) and copied
    // once, into the finished bundle.
    std::vector<std::string> compressed(m_Entries.size());
    std::vector<const std::string*> bodies(m_Entries.size());
    std::string toc;
    uint64_t dataSize = 0;
    for (size_t i = 0; i < m_Entries.size(); ++i) {
        const Pending& e = m_Entries[i];
        if (e.name.empty() || e.name.size() > 0xffff) throw std::invalid_argument("bundle entry name is empty or too long: " + e.name);
        if (e.parent < -1 || e.parent >= static_cast<int>(i) || (e.parent >= 0 && m_Entries[static_cast<size_t>(e.parent)].parent != -1))
            throw std::invalid_argument("bundle entry '" + e.name + "' has a bad parent");
        if (e.payload.size() > kMaxEntrySize) throw std::invalid_argument("bundle entry '" + e.name + "' is too large");
        uint8_t flags = 0;
        bodies[i] = &e.payload;
        if (e.compress && !e.payload.empty()) {
            std::string& stored = compressed[i];
            stored.resize(ZSTD_compressBound(e.payload.size()));
            size_t n = ZSTD_compressCCtx(ThreadContext(), stored.data(), stored.size(), e.payload.data(), e.payload.size(), kZstdLevel);
            if (!ZSTD_isError(n) && n < e.payload.size()) {
                stored.resize(n);
                flags |= kFlagZstd;
                bodies[i] = &stored;
            } else {
                std::string().swap(stored);
            }
        }
        const std::string& body = *bodies[i];
        Put(toc, static_cast<uint8_t>(e.type), 1);
        Put(toc, flags, 1);
        Put(toc, e.name.size(), 2);
        toc += e.name;
        Put(toc, static_cast<uint32_t>(e.parent), 4);
        Put(toc, dataSize, 8);
        Put(toc, body.size(), 8);
        Put(toc, e.payload.size(), 8);
        dataSize += body.size();
    }
    std::string out(kMagic, 4);
    out.reserve(32 + toc.size() + dataSize);
    Put(out, kVersion, 4);
    Put(out, m_Entries.size(), 4);
    Put(out, toc.size(), 4);
    Put(out, dataSize, 8);
    Put(out, 0, 8);
    out += toc;
    for (const std::string* body : bodies) out += *body;
    return out;
}

}  // namespace Engine
