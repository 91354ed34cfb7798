#include "framework/resource/BundleTable.h"

#include "framework/resource/AssetBundleLoader.h"

#include <functional>
#include <stdexcept>
#include <string>

namespace QXGame::Resource {

namespace {
uint64_t HashOf(std::string_view name) { return std::hash<std::string_view>{}(name); }
uint64_t SlotOf(uint64_t hash, size_t index) { return (hash & 0xffffffff00000000ull) | (static_cast<uint64_t>(index) + 1); }
}  // namespace

void BundleTable::reserve(size_t count) {
    m_Entries.reserve(count);
    size_t slots = 16;
    while (slots < count * 2) slots <<= 1;
    if (slots > m_Slots.size()) Rebuild(slots);
}

void BundleTable::Rebuild(size_t slots) {
    m_Slots.assign(slots, 0);
    for (size_t i = 0; i < m_Entries.size(); ++i) {
        uint64_t hash = HashOf(m_Entries[i].first);
        m_Slots[Probe(m_Entries[i].first, hash)] = SlotOf(hash, i);
    }
}

size_t BundleTable::Probe(std::string_view name, uint64_t hash) const {
    const size_t mask = m_Slots.size() - 1;
    const uint64_t tag = hash & 0xffffffff00000000ull;
    for (size_t i = hash & mask;; i = (i + 1) & mask) {
        const uint64_t s = m_Slots[i];
        if (s == 0) return i;
        if ((s & 0xffffffff00000000ull) == tag && m_Entries[(s & 0xffffffffu) - 1].first == name) return i;
    }
}

void BundleTable::Set(std::shared_ptr<AssetBundleLoader> loader) {
    if ((m_Entries.size() + 1) * 2 > m_Slots.size()) Rebuild(m_Slots.empty() ? 16 : m_Slots.size() * 2);
    std::string_view name = loader->Name;
    const uint64_t hash = HashOf(name);
    uint64_t& slot = m_Slots[Probe(name, hash)];
    if (slot != 0) {
        // The new loader's own name: the old loader may go now.
        m_Entries[(slot & 0xffffffffu) - 1] = Entry(name, std::move(loader));
        return;
    }
    slot = SlotOf(hash, m_Entries.size());
    m_Entries.emplace_back(name, std::move(loader));
}

BundleTable::iterator BundleTable::find(std::string_view name) {
    if (m_Slots.empty()) return end();
    uint64_t s = m_Slots[Probe(name, HashOf(name))];
    return s ? m_Entries.begin() + static_cast<std::ptrdiff_t>((s & 0xffffffffu) - 1) : end();
}

BundleTable::const_iterator BundleTable::find(std::string_view name) const {
    if (m_Slots.empty()) return end();
    uint64_t s = m_Slots[Probe(name, HashOf(name))];
    return s ? m_Entries.begin() + static_cast<std::ptrdiff_t>((s & 0xffffffffu) - 1) : end();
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
