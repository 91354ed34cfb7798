#pragma once
// Bundle name to loader: the entries in one dense list (in first-insertion order) and a
// flat open-addressing index of 4-byte slots over it, both reserved to the manifest's
// record count, so reading a manifest makes no node per record and the index stays
// small enough for the cache. An entry is its loader alone: the key is the loader's
// own name, read only when a slot's hash bits match. Setting a name that is present
// replaces its loader.
#include "framework/resource/AssetBundleLoader.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

namespace QXGame::Resource {

class BundleTable {
public:
    // A loader under its own name: `it->second` as in a map; the key is the loader's Name.
    struct Entry {
        std::shared_ptr<AssetBundleLoader> second;
        std::string_view Key() const { return second->Name; }
    };

    using iterator = std::vector<Entry>::iterator;
    using const_iterator = std::vector<Entry>::const_iterator;

    void reserve(size_t count);
    // Inserts or replaces the entry for the loader's name.
    void Set(const std::shared_ptr<AssetBundleLoader>& loader) { Set(loader, HashOf(loader->Name)); }
    // The same, with the name's hash computed beforehand (HashOf), for a bulk insert
    // that fetches the slots ahead (PrefetchSlot) while it reads the next names. A
    // new name in a table with room is placed here; the rest goes the long way.
    void Set(const std::shared_ptr<AssetBundleLoader>& loader, uint64_t hash) {
        if (Fits(m_Entries.size() + 1, m_Slots.size())) {
            const size_t mask = m_Slots.size() - 1;
            const uint32_t tagMask = ~static_cast<uint32_t>(mask);
            const uint32_t tag = static_cast<uint32_t>(hash >> 32) & tagMask;
            for (size_t i = hash & mask;; i = (i + 1) & mask) {
                const uint32_t s = m_Slots[i];
                if (s == 0) {
                    m_Slots[i] = tag | static_cast<uint32_t>(m_Entries.size() + 1);
                    m_Entries.push_back(Entry{loader});
                    return;
                }
                if ((s & tagMask) == tag) break;  // perhaps the same name
            }
        }
        SetTheLongWay(loader, hash);
    }
    static uint64_t HashOf(std::string_view name);
    void PrefetchSlot(uint64_t hash) const {
        if (!m_Slots.empty()) __builtin_prefetch(m_Slots.data() + (hash & (m_Slots.size() - 1)));
    }
    iterator find(std::string_view name);
    const_iterator find(std::string_view name) const;
    // Throws std::out_of_range for a name that is not present.
    const std::shared_ptr<AssetBundleLoader>& at(std::string_view name) const;
    size_t count(std::string_view name) const { return find(name) == end() ? 0 : 1; }
    bool contains(std::string_view name) const { return count(name) != 0; }
    size_t size() const { return m_Entries.size(); }
    bool empty() const { return m_Entries.empty(); }
    void clear();

    iterator begin() { return m_Entries.begin(); }
    iterator end() { return m_Entries.end(); }
    const_iterator begin() const { return m_Entries.begin(); }
    const_iterator end() const { return m_Entries.end(); }

private:
    // The slot holding name, or the empty slot where it would go.
    size_t Probe(std::string_view name, uint64_t hash) const;
    void Rebuild(size_t slots);
    void SetTheLongWay(const std::shared_ptr<AssetBundleLoader>& loader, uint64_t hash);
    // At most one slot in two is used, so probes stay short.
    static bool Fits(size_t entries, size_t slots) { return entries * 2 <= slots; }
    uint32_t SlotOf(uint64_t hash, size_t index) const;
    size_t EntryOf(uint32_t slot) const;

    std::vector<Entry> m_Entries;
    // 0: empty. Else, with n slots: entry index + 1 in the low log2(n) bits (the
    // index is below n), and the hash's top bits above them, so most probes that
    // meet another name tell it apart without reading its entry.
    std::vector<uint32_t> m_Slots;
};

}  // namespace QXGame::Resource
