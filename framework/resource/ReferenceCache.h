#pragma once
// The manager's live references by (reference class, path). A request for content that
// is already held is one lookup here, so it is an open-addressed table with a power-of-
// two size: an inline hash, a mask instead of a division, and the stored hash compared
// before any path. Entries live in their own nodes, so a found entry stays put while
// other references are added or removed.
#include "framework/resource/IAssetReference.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace QXGame::Resource {

class AssetReferenceBase;

class ReferenceCache {
public:
    // The path's characters follow the entry in the same block, so a lookup reads
    // them without another pointer to follow.
    struct Entry {
        size_t type;
        size_t size;
        std::shared_ptr<IAssetReference> reference;
        // The same object as the base that counts, for an acquisition without a virtual
        // call (null for a reference of another make).
        AssetReferenceBase* counted;
        std::string_view Path() const noexcept { return {reinterpret_cast<const char*>(this + 1), size}; }
    };

    ReferenceCache() = default;
    ~ReferenceCache();
    ReferenceCache(const ReferenceCache&) = delete;
    ReferenceCache& operator=(const ReferenceCache&) = delete;

    static uint64_t HashOf(size_t type, std::string_view path) noexcept {
        // Sixteen bytes per 128-bit multiply, the last sixteen read from the end (so
        // short paths take no loop); paths are names the game chose, not outside input.
        const char* p = path.data();
        const size_t n = path.size();
        uint64_t seed = static_cast<uint64_t>(type) ^ (n * 0x9E3779B97F4A7C15ull);
        uint64_t a = 0, b = 0;
        if (n > 16) {
            size_t left = n;
            for (; left > 16; left -= 16, p += 16) seed = Mix(Load8(p) ^ 0xA0761D6478BD642Full, Load8(p + 8) ^ seed);
            a = Load8(p + left - 16);
            b = Load8(p + left - 8);
        } else if (n >= 8) {
            a = Load8(p);
            b = Load8(p + n - 8);
        } else if (n >= 4) {
            a = Load4(p);
            b = Load4(p + n - 4);
        } else if (n > 0) {
            a = (uint64_t(uint8_t(p[0])) << 16) | (uint64_t(uint8_t(p[n >> 1])) << 8) | uint8_t(p[n - 1]);
        }
        return Mix(a ^ 0xE7037ED1A0B428DBull, b ^ seed ^ 0x8EBC6AF09C88C6E3ull);
    }

    Entry* Find(size_t type, std::string_view path) const noexcept {
        if (m_Slots.empty()) return nullptr;
        const uint64_t hash = HashOf(type, path);
        const size_t mask = m_Slots.size() - 1;
        for (size_t i = hash & mask;; i = (i + 1) & mask) {
            const Slot& slot = m_Slots[i];
            if (!slot.entry) return nullptr;
            if (slot.hash == hash && slot.entry->type == type && SamePath(*slot.entry, path)) return slot.entry;
        }
    }

    // Stores reference under (type, path), replacing the one held there; the entry is
    // the cache's own until it is erased.
    Entry& Assign(size_t type, std::string_view path, std::shared_ptr<IAssetReference> reference);
    // Removes the entry, handing its reference to the caller.
    std::shared_ptr<IAssetReference> Erase(Entry& entry);
    void Clear();
    size_t Size() const noexcept { return m_Size; }
    // Every entry, in no particular order; the cache must not change meanwhile.
    template <class F>
    void ForEach(F&& f) const {
        for (const Slot& slot : m_Slots)
            if (slot.entry) f(*slot.entry);
    }

private:
    struct Slot {
        uint64_t hash = 0;
        Entry* entry = nullptr;
    };

    static uint64_t Load8(const char* p) noexcept {
        uint64_t v;
        std::memcpy(&v, p, 8);
        return v;
    }
    static uint64_t Load4(const char* p) noexcept {
        uint32_t v;
        std::memcpy(&v, p, 4);
        return v;
    }
    // Word by word in line: paths are short, and the library call costs more than the compare.
    static bool SamePath(const Entry& held, std::string_view path) noexcept {
        const size_t n = held.size;
        if (n != path.size()) return false;
        const char* a = reinterpret_cast<const char*>(&held + 1);
        const char* b = path.data();
        if (n < 8) return std::memcmp(a, b, n) == 0;
        for (size_t i = 0; i + 8 < n; i += 8)
            if (Load8(a + i) != Load8(b + i)) return false;
        return Load8(a + n - 8) == Load8(b + n - 8);
    }
    static uint64_t Mix(uint64_t a, uint64_t b) noexcept {
        unsigned __int128 r = static_cast<unsigned __int128>(a) * b;
        return static_cast<uint64_t>(r) ^ static_cast<uint64_t>(r >> 64);
    }
    static Entry* NewEntry(size_t type, std::string_view path, std::shared_ptr<IAssetReference> reference);
    static void DeleteEntry(Entry* entry) noexcept;
    size_t SlotOf(const Entry& entry) const noexcept;
    void Grow();
    void Place(uint64_t hash, Entry* entry) noexcept;

    std::vector<Slot> m_Slots;  // empty, or a power of two long and at most 3/4 full
    size_t m_Size = 0;
};

}  // namespace QXGame::Resource
