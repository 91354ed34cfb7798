#include "framework/resource/PlainRecord.h"

#include "framework/resource/NameHash.h"

#include <bit>
#include <cstdint>
#include <cstring>

namespace QXGame::Resource {

namespace {

// Sixteen bytes at a time. A block is loaded whole, so the buffer must hold 16 bytes
// (17 for a name) from its start: a text that ends closer to the buffer's end than
// that is left to the checked reader.
typedef signed char Lanes __attribute__((vector_size(16)));
typedef uint64_t LaneWords __attribute__((vector_size(16)));
constexpr size_t k_Block = NameHash::k_Block;
// Sixteen set bytes, then sixteen clear ones: the 16 bytes at 16 - n set the first n lanes.
alignas(32) constexpr signed char k_Ramp[2 * 16] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};

Lanes Load(const char* p) {
    Lanes v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

bool AnyLane(Lanes mask) {
    LaneWords w = reinterpret_cast<LaneWords>(mask);
    return (w[0] | w[1]) != 0;
}

// The lanes before `left` (of the block's 16).
Lanes Inside(size_t left) { return Load(reinterpret_cast<const char*>(k_Ramp) + k_Block - (left < k_Block ? left : k_Block)); }

// The length prefix when it takes one or two bytes (texts under 16384 bytes).
bool ReadShortLength(std::string_view bytes, size_t& pos, size_t& length) {
    if (pos >= bytes.size()) return false;
    auto b0 = static_cast<unsigned char>(bytes[pos]);
    if (b0 < 0x80) {
        length = b0;
        pos += 1;
        return true;
    }
    if (pos + 1 >= bytes.size()) return false;
    auto b1 = static_cast<unsigned char>(bytes[pos + 1]);
    if (b1 >= 0x80) return false;
    length = (b0 & 0x7fu) | (static_cast<size_t>(b1) << 7);
    pos += 2;
    return true;
}

// A text whose bytes are all ASCII (and so valid UTF-8).
bool ReadAsciiText(std::string_view bytes, size_t& pos, std::string_view& text) {
    size_t at = pos, length = 0;
    if (!ReadShortLength(bytes, at, length) || bytes.size() - at < length + k_Block) return false;
    const char* p = bytes.data() + at;
    Lanes bad = {};
    for (size_t i = 0; i < length; i += k_Block) bad |= (Load(p + i) < 0) & Inside(length - i);
    if (AnyLane(bad)) return false;
    text = std::string_view(p, length);
    pos = at + length;
    return true;
}

// An ASCII name that is not empty, not absolute, and holds no "..", backslash or NUL;
// hashed on the way (NameHash).
bool ReadSafeAsciiName(std::string_view bytes, size_t& pos, std::string_view& name, uint64_t& hash) {
    size_t at = pos, length = 0;
    if (!ReadShortLength(bytes, at, length) || length == 0 || bytes.size() - at < length + k_Block + 1) return false;
    const char* p = bytes.data() + at;
    if (*p == '/') return false;
    Lanes bad = {};
    uint64_t h = NameHash::Start(length);
    for (size_t i = 0; i < length; i += k_Block) {
        Lanes here = Load(p + i), next = Load(p + i + 1);
        Lanes inside = Inside(length - i);
        bad |= ((here < 0) | (here == 0) | (here == '\\')) & inside;
        // Lane j pairs byte j with byte j + 1; both must lie in the name.
        bad |= (here == '.') & (next == '.') & Inside(length - i - 1);
        LaneWords halves = reinterpret_cast<LaneWords>(here & inside);
        h = NameHash::Block(h, halves[0], halves[1]);
    }
    if (AnyLane(bad)) return false;
    hash = NameHash::Finish(h, length);
    name = std::string_view(p, length);
    pos = at + length;
    return true;
}

int64_t LoadInt64(const char* p) {
    uint64_t v;
    std::memcpy(&v, p, sizeof v);
    if constexpr (std::endian::native == std::endian::big) v = __builtin_bswap64(v);
    return static_cast<int64_t>(v);
}

}  // namespace

bool ReadPlainRecord(std::string_view bytes, size_t& pos, AssetBundleLoader::RecordViews& record, uint64_t& nameHash) {
    size_t at = pos;
    if (!ReadSafeAsciiName(bytes, at, record.name, nameHash) || bytes.size() - at < 8) return false;
    record.size = LoadInt64(bytes.data() + at);
    at += 8;
    if (!ReadAsciiText(bytes, at, record.md5) || !ReadAsciiText(bytes, at, record.hash)) return false;
    pos = at;
    return true;
}

}  // namespace QXGame::Resource
