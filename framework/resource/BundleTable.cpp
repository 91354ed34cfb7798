/*
 * Finds loaders by name through a hash index whose slots point into a dense entry list. Probe
 * walks from the hash's low bits to the matching slot or the first empty one, and lookups,
 * rebuilds and SetTheLongWay all rely on it. The slot count is zero or a power of two, because the
 * masks are derived from it. Entries are not removed one at a time, so an empty slot reliably ends
 * a search.
 */
#include "framework/resource/BundleTable.h"

#include "framework/resource/NameHash.h"

#include <stdexcept>
#include <string>

namespace QXGame::Resource {

uint64_t BundleTable::HashOf(std::string_view name) { return NameHash::Of(name); }

void BundleTable::reserve(size_t count) {
    m_Entries.reserve(count);
    // For 20 entries at least 40 slots are needed, so 16 doubles twice to 64.
    size_t slots = 16;
    while (!Fits(count, slots)) slots <<= 1;
    if (slots > m_Slots.size()) Rebuild(slots);
}

void BundleTable::Rebuild(size_t slots) {
    // The split between index and hash bits moves with the slot count, so old slot values cannot
    // be carried over.
    m_Slots.assign(slots, 0);
    for (size_t i = 0; i < m_Entries.size(); ++i) {
        uint64_t hash = HashOf(m_Entries[i].Key());
        m_Slots[Probe(m_Entries[i].Key(), hash)] = SlotOf(hash, i);
    }
}

// With 16 slots, index 4 is stored as 5 in the low four bits, below the hash's top 28 bits; adding
// 1 keeps 0 free to mean empty.
uint32_t BundleTable::SlotOf(uint64_t hash, size_t index) const {
    const auto mask = static_cast<uint32_t>(m_Slots.size() - 1);
    return (static_cast<uint32_t>(hash >> 32) & ~mask) | static_cast<uint32_t>(index + 1);
}

size_t BundleTable::EntryOf(uint32_t slot) const { return (slot & static_cast<uint32_t>(m_Slots.size() - 1)) - 1; }

size_t BundleTable::Probe(std::string_view name, uint64_t hash) const {
    const size_t mask = m_Slots.size() - 1;
    const uint32_t tagMask = ~static_cast<uint32_t>(mask);
    const uint32_t tag = static_cast<uint32_t>(hash >> 32) & tagMask;
    for (size_t i = hash & mask;; i = (i + 1) & mask) {
        const uint32_t s = m_Slots[i];
        if (s == 0) return i;
        if ((s & tagMask) == tag && m_Entries[EntryOf(s)].Key() == name) return i;
    }
}

void BundleTable::SetTheLongWay(const std::shared_ptr<AssetBundleLoader>& loader, uint64_t hash) {
    // Growth comes first, because Probe needs a free slot to stop at and a rebuild would
    // invalidate the slot reference taken below.
    if (!Fits(m_Entries.size() + 1, m_Slots.size())) Rebuild(m_Slots.empty() ? 16 : m_Slots.size() * 2);
    std::string_view name = loader->Name;
    uint32_t& slot = m_Slots[Probe(name, hash)];
    if (slot != 0) {
        // The new loader's own name: the old loader may go now.
        m_Entries[EntryOf(slot)] = Entry{loader};
        return;
    }
    slot = SlotOf(hash, m_Entries.size());
    m_Entries.push_back(Entry{loader});
}

BundleTable::iterator BundleTable::find(std::string_view name) {
    // Without slots the mask in Probe would wrap round and index outside the array.
    if (m_Slots.empty()) return end();
    uint32_t s = m_Slots[Probe(name, HashOf(name))];
    return s ? m_Entries.begin() + static_cast<std::ptrdiff_t>(EntryOf(s)) : end();
}

BundleTable::const_iterator BundleTable::find(std::string_view name) const {
    if (m_Slots.empty()) return end();
    uint32_t s = m_Slots[Probe(name, HashOf(name))];
    return s ? m_Entries.begin() + static_cast<std::ptrdiff_t>(EntryOf(s)) : end();
}

const std::shared_ptr<AssetBundleLoader>& BundleTable::at(std::string_view name) const {
    auto it = find(name);
    if (it == end()) throw std::out_of_range("no bundle named " + std::string(name));
    return it->second;
}

void BundleTable::clear() {
    m_Entries.clear();
    m_Slots.clear();
}

}  // namespace QXGame::Resource
