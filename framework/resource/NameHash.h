#pragma once
// The hash of a bundle name for the manifest's name index. It is taken over 16-byte
// blocks: a name of up to 16 bytes is one block padded with zeros; a longer one is
// its whole blocks from the start, then the last 16 bytes (overlapping the block
// before when the length is not a multiple of 16). So a reader that checks a name
// block by block can hash it on the way (PlainRecord) with whole loads only and get
// what NameHash::Of gives for the same text. Only ever kept in memory.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace QXGame::Resource {

struct NameHash {
    static constexpr size_t k_Block = 16;

    static constexpr uint64_t Start(size_t length) { return k_Seed ^ length; }
    // One block, as its two 8-byte halves in memory order.
    static uint64_t Block(uint64_t h, uint64_t low, uint64_t high) { return Fold(low ^ k_Low ^ h, high ^ k_High); }
    static uint64_t Finish(uint64_t h, size_t length) { return Fold(h, k_Seed ^ (length * k_Low)); }

    static uint64_t Of(std::string_view name) {
        const size_t n = name.size();
        uint64_t h = Start(n);
        uint64_t half[2] = {0, 0};
        if (n <= k_Block) {
            if (n) std::memcpy(half, name.data(), n);
            return Finish(Block(h, half[0], half[1]), n);
        }
        for (size_t i = 0; i + k_Block < n; i += k_Block) {
            std::memcpy(half, name.data() + i, k_Block);
            h = Block(h, half[0], half[1]);
        }
        std::memcpy(half, name.data() + n - k_Block, k_Block);
        return Finish(Block(h, half[0], half[1]), n);
    }

private:
    static constexpr uint64_t k_Seed = 0xa0761d6478bd642full, k_Low = 0xe7037ed1a0b428dbull, k_High = 0x8ebc6af09c88c6e3ull;

    // The 128-bit product folded to 64 bits: every input bit reaches the low and the high bits.
    static uint64_t Fold(uint64_t a, uint64_t b) {
#if defined(__SIZEOF_INT128__)
        unsigned __int128 m = static_cast<unsigned __int128>(a) * b;
        return static_cast<uint64_t>(m) ^ static_cast<uint64_t>(m >> 64);
#else
        uint64_t m = a * (b | 1);
        m ^= m >> 29;
        m *= 0xbf58476d1ce4e5b9ull;
        return m ^ (m >> 32);
#endif
    }
};

}  // namespace QXGame::Resource
