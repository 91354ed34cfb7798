/*
 * Changes the open-addressed table behind ReferenceCache. Assign reuses the entry of a known key
 * or makes a node and places it; Erase and Clear take nodes out. Slots hold a hash and a pointer,
 * so growing and shifting move slots while the nodes stay put. An empty slot ends a probe, which
 * is why the table grows before it is full.
 */
#include "framework/resource/ReferenceCache.h"

#include "framework/resource/AssetReferenceBase.h"

#include <new>
#include <utility>

namespace QXGame::Resource {

ReferenceCache::~ReferenceCache() { Clear(); }

ReferenceCache::Entry& ReferenceCache::Assign(size_t type, std::string_view path, std::shared_ptr<IAssetReference> reference) {
    if (Entry* held = Find(type, path)) {
        std::shared_ptr<IAssetReference> old = std::exchange(held->reference, std::move(reference));
        held->counted = dynamic_cast<AssetReferenceBase*>(held->reference.get());
        return *held;  // old goes last: dropping it may run code that looks here
    }
    // Checked before placing: with 64 slots the 48th entry still fits (192 > 192 is false) and the
    // 49th doubles the table. An empty table grows too, as 4 > 0.
    if ((m_Size + 1) * 4 > m_Slots.size() * 3) Grow();
    Entry* entry = NewEntry(type, path, std::move(reference));
    Place(HashOf(type, path), entry);
    ++m_Size;
    return *entry;
}

std::shared_ptr<IAssetReference> ReferenceCache::Erase(Entry& entry) {
    const size_t mask = m_Slots.size() - 1;
    size_t hole = SlotOf(entry);
    // Backward shift: later members of the probe run move up, so no lookup stops early.
    for (size_t i = (hole + 1) & mask; m_Slots[i].entry; i = (i + 1) & mask) {
        size_t home = m_Slots[i].hash & mask;
        // A slot moves unless its home lies past the hole. With the hole at 5 and a slot at 7,
        // home 4 moves it (3 >= 2) and home 6 leaves it (1 >= 2 is false).
        if (((i - home) & mask) >= ((i - hole) & mask)) {
            m_Slots[hole] = m_Slots[i];
            hole = i;
        }
    }
    m_Slots[hole] = Slot{};
    --m_Size;
    std::shared_ptr<IAssetReference> reference = std::move(entry.reference);
    DeleteEntry(&entry);
    return reference;
}

void ReferenceCache::Clear() {
    // The references are dropped after the table is empty: a destructor may look here.
    std::vector<Slot> slots;
    slots.swap(m_Slots);
    m_Size = 0;
    std::vector<std::shared_ptr<IAssetReference>> dropped;
    dropped.reserve(slots.size());
    for (Slot& slot : slots) {
        if (!slot.entry) continue;
        dropped.push_back(std::move(slot.entry->reference));
        DeleteEntry(slot.entry);
    }
}

ReferenceCache::Entry* ReferenceCache::NewEntry(size_t type, std::string_view path, std::shared_ptr<IAssetReference> reference) {
    // Entry and path share one raw block, so DeleteEntry must run the destructor itself before
    // freeing it.
    void* block = ::operator new(sizeof(Entry) + path.size());
    AssetReferenceBase* counted = dynamic_cast<AssetReferenceBase*>(reference.get());
    auto* entry = ::new (block) Entry{type, path.size(), std::move(reference), counted};
    if (!path.empty()) std::memcpy(reinterpret_cast<char*>(entry + 1), path.data(), path.size());
    return entry;
}

void ReferenceCache::DeleteEntry(Entry* entry) noexcept {
    entry->~Entry();
    ::operator delete(static_cast<void*>(entry));
}

size_t ReferenceCache::SlotOf(const Entry& entry) const noexcept {
    const size_t mask = m_Slots.size() - 1;
    // The walk compares addresses and does not stop at an empty slot, so the entry must be in this
    // table.
    size_t i = HashOf(entry.type, entry.Path()) & mask;
    while (m_Slots[i].entry != &entry) i = (i + 1) & mask;
    return i;
}

void ReferenceCache::Grow() {
    std::vector<Slot> old;
    old.swap(m_Slots);
    m_Slots.resize(old.empty() ? 64 : old.size() * 2);
    for (const Slot& slot : old)
        if (slot.entry) Place(slot.hash, slot.entry);
}

void ReferenceCache::Place(uint64_t hash, Entry* entry) noexcept {
    const size_t mask = m_Slots.size() - 1;
    size_t i = hash & mask;
    while (m_Slots[i].entry) i = (i + 1) & mask;
    m_Slots[i] = Slot{hash, entry};
}

}  // namespace QXGame::Resource
