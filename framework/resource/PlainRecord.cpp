#include "framework/resource/PlainRecord.h"

#include "framework/resource/NameHash.h"

#include <bit>
#include <cstdint>
#include <cstring>

namespace QXGame::Resource {

namespace {

// Sixteen bytes at a time. A text of 16 bytes or more is covered by whole loads
// inside it, the last one ending where the text ends; a shorter one takes a single
// load masked to its length, which needs 16 bytes (17 for a name) in the buffer
// from its start: a record that ends closer to the buffer's end than that is left
// to the checked reader.
typedef signed char Lanes __attribute__((vector_size(16)));
typedef uint64_t LaneWords __attribute__((vector_size(16)));
constexpr size_t k_Block = NameHash::k_Block;
// Sixteen set bytes, then sixteen clear ones: the 16 bytes at 16 - n set the first n lanes.
alignas(32) constexpr signed char k_Ramp[2 * 16] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};

inline Lanes Load(const char* p) {
    Lanes v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

inline bool AnyLane(Lanes mask) {
    LaneWords w = reinterpret_cast<LaneWords>(mask);
    return (w[0] | w[1]) != 0;
}

// The first `n` lanes (n at most 16).
inline Lanes FirstLanes(size_t n) { return Load(reinterpret_cast<const char*>(k_Ramp) + k_Block - n); }

// Lanes holding a byte no name may hold: NUL, non-ASCII or a backslash.
inline Lanes BadNameBytes(Lanes here) { return (here < 1) | (here == '\\'); }
// Lanes starting "..": `next` is the block one byte further on.
inline Lanes DotPairs(Lanes here, Lanes next) { return (here == '.') & (next == '.'); }

inline uint64_t HashBlock(uint64_t h, Lanes block) {
    LaneWords halves = reinterpret_cast<LaneWords>(block);
    return NameHash::Block(h, halves[0], halves[1]);
}

int64_t LoadInt64(const char* p) {
    uint64_t v;
    std::memcpy(&v, p, sizeof v);
    if constexpr (std::endian::native == std::endian::big) v = __builtin_bswap64(v);
    return static_cast<int64_t>(v);
}

// The lengths of the MD5 and the hash (one-byte lengths, so under 128).
struct TextLengths {
    size_t md5Length = 32, hashLength = 32;
};

// A record with a one-byte name length is at most 392 bytes long; from this far
// before the buffer's end, neither it nor a block read past one of its texts can
// leave the buffer, so the bounds need no checks of their own.
constexpr size_t k_Roomy = 512;

// One record: the name's length in one or two bytes, the name, the 8-byte size, then
// the MD5 and the hash with one-byte lengths. The MD5's length, the MD5, the hash's
// length and the hash lie next to each other and must all be ASCII, so they are
// checked as one stretch. `Roomy`: at least k_Roomy bytes from `pos` to the end.
template <bool Roomy>
inline __attribute__((always_inline)) bool ReadOne(std::string_view bytes, size_t& pos, AssetBundleLoader::RecordViews& record,
                                                   uint64_t& nameHash, TextLengths& known) {
    const char* const data = bytes.data();
    const size_t size = bytes.size();
    size_t at = pos;
    if (!Roomy && at >= size) return false;
    size_t length = static_cast<unsigned char>(data[at]);
    if (length >= 0x80) {
        if constexpr (Roomy) return ReadOne<false>(bytes, pos, record, nameHash, known);
        if (size - at < 2) return false;
        auto b1 = static_cast<unsigned char>(data[at + 1]);
        if (b1 >= 0x80) return false;
        length = (length & 0x7fu) | (static_cast<size_t>(b1) << 7);
        at += 1;
    }
    at += 1;
    // The name, the size and the MD5's length.
    if (length == 0 || (!Roomy && size - at < length + 9)) return false;
    const char* const name = data + at;
    const size_t md5At = at + length + 8;
    // The MD5 and the hash mostly have the lengths of the record before: when both
    // bytes say so, the record's end is known without waiting for them, and the next
    // record can start while they are still being compared.
    size_t md5Length = known.md5Length, hashLength = known.hashLength;
    if ((!Roomy && size - md5At < md5Length + hashLength + 2) || static_cast<unsigned char>(data[md5At]) != md5Length ||
        static_cast<unsigned char>(data[md5At + 1 + md5Length]) != hashLength) {
        md5Length = static_cast<unsigned char>(data[md5At]);
        if (md5Length >= 0x80 || (!Roomy && size - md5At - 1 <= md5Length)) return false;
        hashLength = static_cast<unsigned char>(data[md5At + 1 + md5Length]);
        if (hashLength >= 0x80 || (!Roomy && size - md5At - 2 - md5Length < hashLength)) return false;
        known = {md5Length, hashLength};
    }
    const size_t hashAt = md5At + 1 + md5Length;
    const size_t end = hashAt + 1 + hashLength;
    const size_t stretch = end - md5At;
    if (*name == '/') return false;

    uint64_t h = NameHash::Start(length);
    Lanes bad;
    if (length <= k_Block) {
        if (!Roomy && size - at < k_Block + 1) return false;
        const Lanes inside = FirstLanes(length);
        const Lanes here = Load(name) & inside;
        // The pair test of the name's last byte would take the byte after it.
        bad = (BadNameBytes(here) & inside) | (DotPairs(here, Load(name + 1)) & FirstLanes(length - 1));
        h = HashBlock(h, here);
    } else {
        bad = Lanes{};
        size_t i = 0;
        for (; i + k_Block < length; i += k_Block) {
            const Lanes here = Load(name + i);
            bad |= BadNameBytes(here) | DotPairs(here, Load(name + i + 1));
            h = HashBlock(h, here);
        }
        const Lanes here = Load(name + length - k_Block);
        bad |= BadNameBytes(here) | (DotPairs(here, Load(name + length - k_Block + 1)) & FirstLanes(k_Block - 1));
        h = HashBlock(h, here);
    }

    const char* const texts = data + md5At;
    Lanes all;
    if (stretch < k_Block) {
        if (!Roomy && size - md5At < k_Block) return false;
        all = Load(texts) & FirstLanes(stretch);
    } else {
        all = Lanes{};
        for (size_t i = 0; i + k_Block < stretch; i += k_Block) all |= Load(texts + i);
        all |= Load(texts + stretch - k_Block);
    }
    bad |= all < 0;
    if (AnyLane(bad)) return false;

    nameHash = NameHash::Finish(h, length);
    record.name = std::string_view(name, length);
    record.size = LoadInt64(data + at + length);
    record.md5 = std::string_view(texts + 1, md5Length);
    record.hash = std::string_view(data + hashAt + 1, hashLength);
    pos = end;
    return true;
}

}  // namespace

int ReadPlainRecords(std::string_view bytes, size_t& pos, AssetBundleLoader::RecordViews* records, uint64_t* nameHashes, int max) {
    int n = 0;
    TextLengths texts;
    for (; n < max; ++n) {
        const bool read = bytes.size() - pos >= k_Roomy ? ReadOne<true>(bytes, pos, records[n], nameHashes[n], texts)
                                                        : ReadOne<false>(bytes, pos, records[n], nameHashes[n], texts);
        if (!read) break;
    }
    return n;
}

}  // namespace QXGame::Resource
