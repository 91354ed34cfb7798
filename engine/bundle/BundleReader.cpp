/*
 * Parses a bundle's header and table of contents once, then answers lookups and decodes payloads
 * from the shared bytes. Open checks each entry's range, type and parent before keeping it, so
 * ReadPayload can address the bytes without checking the range again. Main assets are found
 * through a sorted hash list built at the end of Open, sub-assets by a walk over the entries. A
 * failed Open leaves no entries, so lookups find nothing and payload reads report an error.
 */
#include "engine/bundle/BundleReader.h"

#include "engine/bundle/BundleFormat.h"

#include <zstd.h>

#include <algorithm>
#include <array>
#include <functional>
#include <string_view>
#include <cstring>

namespace Engine {

namespace {
// Little-endian reader over a byte range. The first read that does not fit clears ok, and later
// ones return 0 or an empty string without moving, so a caller can read a whole record and test ok
// once at the end.
struct Cursor {
    const uint8_t* p;
    size_t left;
    bool ok = true;
    uint64_t Take(int n) {
        if (!ok || left < static_cast<size_t>(n)) {
            ok = false;
            return 0;
        }
        uint64_t v = 0;
        // Goes from the last byte down so that the first ends up lowest: bytes 02 01 give 0x0102,
        // or 258.
        for (int i = n - 1; i >= 0; --i) v = (v << 8) | p[i];
        p += n;
        left -= static_cast<size_t>(n);
        return v;
    }
    std::string Text(size_t n) {
        if (!ok || left < n) {
            ok = false;
            return {};
        }
        std::string s(reinterpret_cast<const char*>(p), n);
        p += n;
        left -= n;
        return s;
    }
};
}  // namespace

bool BundleEntry::IsCompressed() const { return (flags & BundleFormat::kFlagZstd) != 0; }

bool BundleReader::Open(std::shared_ptr<const BundleBytes> bytes, uint64_t offset, std::string& error) {
    using namespace BundleFormat;
    m_Entries.clear();
    m_MainByHash.clear();
    m_Bytes = std::move(bytes);
    m_Start = offset;
    const uint64_t total = m_Bytes ? m_Bytes->Size() : 0;
    // Testing offset first keeps the unsigned subtraction from wrapping.
    if (offset > total || total - offset < kHeaderSize) {
        error = "the file is too short for a bundle header";
        return false;
    }
    Cursor c{m_Bytes->Data() + offset, static_cast<size_t>(total - offset)};
    if (std::memcmp(c.p, kMagic, 4) != 0) {
        error = "the file is not a bundle";
        return false;
    }
    c.Take(4);
    uint32_t version = static_cast<uint32_t>(c.Take(4));
    if (version != kVersion) {
        error = "the bundle has version " + std::to_string(version) + ", this engine reads version " + std::to_string(kVersion);
        return false;
    }
    uint64_t count = c.Take(4), tocSize = c.Take(4), dataSize = c.Take(8);
    c.Take(8);
    uint64_t available = total - offset - kHeaderSize;
    // Compared by subtraction, as the sum of two stored sizes could wrap. With 100 bytes available
    // and a table of 64, at most 36 data bytes pass.
    if (tocSize > available || dataSize > available - tocSize) {
        error = "the bundle is truncated";
        return false;
    }
    // Bounds the count before the reserve below, so a small file cannot ask for a huge allocation:
    // a 64-byte table holds at most two entries of 32 bytes.
    if (count > tocSize / kMinTocEntrySize) {
        error = "the table of contents is corrupt";
        return false;
    }
    m_DataStart = offset + kHeaderSize + tocSize;
    m_DataSize = dataSize;
    m_BundleSize = kHeaderSize + tocSize + dataSize;
    Cursor toc{m_Bytes->Data() + offset + kHeaderSize, static_cast<size_t>(tocSize)};
    m_Entries.reserve(static_cast<size_t>(count));
    for (uint64_t i = 0; i < count; ++i) {
        BundleEntry e;
        uint8_t code = static_cast<uint8_t>(toc.Take(1));
        e.flags = static_cast<uint8_t>(toc.Take(1));
        size_t nameLen = static_cast<size_t>(toc.Take(2));
        e.name = toc.Text(nameLen);
        e.parent = static_cast<int32_t>(static_cast<uint32_t>(toc.Take(4)));
        e.offset = toc.Take(8);
        e.storedSize = toc.Take(8);
        e.size = toc.Take(8);
        // A parent must be an earlier entry that is itself a main asset, so nesting is one level
        // deep and the lookup in m_Entries stays in range; entry 0 can only be a main asset.
        // Uncompressed entries need equal sizes, because ReadPayload copies size bytes while the
        // range check is on storedSize.
        if (!toc.ok || !IsKnownBundleEntryType(code) || e.name.empty() || (e.flags & ~kFlagZstd) != 0 ||
            e.offset > dataSize || e.storedSize > dataSize - e.offset || e.size > kMaxEntrySize ||
            (!e.IsCompressed() && e.size != e.storedSize) || e.parent < -1 || e.parent >= static_cast<int>(i) ||
            (e.parent >= 0 && m_Entries[static_cast<size_t>(e.parent)].parent != -1)) {
            error = "the table of contents is corrupt at entry " + std::to_string(i);
            m_Entries.clear();
            return false;
        }
        e.type = static_cast<BundleEntryType>(code);
        m_Entries.push_back(std::move(e));
    }
    for (size_t i = 0; i < m_Entries.size(); ++i)
        if (m_Entries[i].parent == -1) m_MainByHash.emplace_back(std::hash<std::string_view>()(m_Entries[i].name), static_cast<int>(i));
    // Pairs order by hash, then by index; the binary search in FindMain depends on it.
    std::sort(m_MainByHash.begin(), m_MainByHash.end());
    return true;
}

bool BundleReader::ReadPayload(size_t index, std::string& out, std::string& error) const {
    if (index >= m_Entries.size()) {
        error = "no such entry";
        return false;
    }
    const BundleEntry& e = m_Entries[index];
    const uint8_t* src = m_Bytes->Data() + m_DataStart + e.offset;
    if (!e.IsCompressed()) {
        out.assign(reinterpret_cast<const char*>(src), static_cast<size_t>(e.size));
        return true;
    }
    unsigned long long declared = ZSTD_getFrameContentSize(src, static_cast<size_t>(e.storedSize));
    // For an unknown or unreadable frame size zstd returns values near the 64-bit maximum. They
    // cannot equal a size capped at kMaxEntrySize, so such frames are rejected here, before out is
    // resized.
    if (declared != e.size) {
        error = "entry '" + e.name + "' is corrupt";
        return false;
    }
    out.resize(static_cast<size_t>(e.size));
    size_t n = ZSTD_decompress(out.data(), out.size(), src, static_cast<size_t>(e.storedSize));
    if (ZSTD_isError(n) || n != e.size) {
        out.clear();
        error = "entry '" + e.name + "' is corrupt";
        return false;
    }
    return true;
}

bool BundleReader::IsCheapToRead(size_t index) const {
    if (index >= m_Entries.size() || !m_Bytes || !m_Bytes->IsResident()) return false;
    const BundleEntry& e = m_Entries[index];
    return !e.IsCompressed() && e.size <= kInlineReadLimit;
}

int BundleReader::FindMain(const std::string& name) const {
    // Same hash: sorted by index, so the first entry of that name wins, as in file order.
    const size_t hash = std::hash<std::string_view>()(name);
    // Index -1 sorts before every real one, so the search lands on the first entry with this hash.
    // Names are still compared, since different names can share a hash.
    auto it = std::lower_bound(m_MainByHash.begin(), m_MainByHash.end(), std::pair<size_t, int>(hash, -1));
    for (; it != m_MainByHash.end() && it->first == hash; ++it)
        if (m_Entries[static_cast<size_t>(it->second)].name == name) return it->second;
    return -1;
}

// `main` has to be a real index: -1 is the parent value of main assets and would match those
// instead.
int BundleReader::FindSub(int main, const std::string& sub) const {
    for (size_t i = 0; i < m_Entries.size(); ++i)
        if (m_Entries[i].parent == main && m_Entries[i].name == sub) return static_cast<int>(i);
    return -1;
}

// Inverting crc on entry and exit lets calls be chained: passing the result of one block as crc
// for the next gives the checksum of both joined. Empty data returns crc unchanged.
uint32_t BundleReader::Crc32(const uint8_t* data, size_t size, uint32_t crc) {
    static const auto table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t c = i;
            // Works out the effect of one byte bit by bit, lowest bit first, so the loop over the
            // data needs one lookup per byte.
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    crc = ~crc;
    for (size_t i = 0; i < size; ++i) crc = table[(crc ^ data[i]) & 0xff] ^ (crc >> 8);
    return ~crc;
}

// Needs a successful Open. Bytes before m_Start or after the bundle's data do not count.
uint32_t BundleReader::ComputeCrc32() const { return Crc32(m_Bytes->Data() + m_Start, static_cast<size_t>(m_BundleSize)); }

}  // namespace Engine
