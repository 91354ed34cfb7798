/*
 * Keeps the pairs in a slot vector, which gives the order, and finds them through a hash index
 * from key to slot number. Removing a pair empties its slot without shifting the others, so the
 * numbers in the index stay right.
 */
#include "framework/resource/OrderedStringMap.h"

#include <stdexcept>

namespace QXGame::Resource {

bool OrderedStringMap::TryAdd(const std::string& key, const std::string& value) {
    if (m_Index.count(key)) return false;
    size_t slot;
    if (!m_Free.empty()) {
        // After adding a, b, c and removing a, then b, a new d takes b's slot and e takes a's: the
        // order is e, d, c.
        slot = m_Free.back();
        m_Free.pop_back();
        m_Slots[slot].emplace(key, value);
    } else {
        slot = m_Slots.size();
        m_Slots.emplace_back(std::in_place, key, value);
    }
    m_Index.emplace(key, slot);
    return true;
}

void OrderedStringMap::Add(const std::string& key, const std::string& value) {
    if (!TryAdd(key, value)) throw std::invalid_argument("An item with the same key has already been added. Key: " + key);
}

void OrderedStringMap::Set(const std::string& key, const std::string& value) {
    // A new value for a known key keeps its slot and so its place in the order.
    if (auto it = m_Index.find(key); it != m_Index.end()) m_Slots[it->second]->second = value;
    else TryAdd(key, value);
}

bool OrderedStringMap::Remove(const std::string& key) {
    auto it = m_Index.find(key);
    if (it == m_Index.end()) return false;
    m_Slots[it->second].reset();
    // The slot number is saved before the erase, which invalidates the iterator.
    m_Free.push_back(it->second);
    m_Index.erase(it);
    return true;
}

void OrderedStringMap::Clear() {
    m_Slots.clear();
    m_Free.clear();
    m_Index.clear();
}

const std::string* OrderedStringMap::Find(const std::string& key) const {
    auto it = m_Index.find(key);
    // Points into m_Slots, so it must not be kept across an insertion, which may move the slots.
    return it == m_Index.end() ? nullptr : &m_Slots[it->second]->second;
}

std::optional<std::string> OrderedStringMap::Get(const std::string& key) const {
    if (const std::string* v = Find(key)) return *v;
    return std::nullopt;
}

std::vector<std::pair<std::string, std::string>> OrderedStringMap::Pairs() const {
    std::vector<std::pair<std::string, std::string>> out;
    out.reserve(m_Index.size());
    for (auto& s : m_Slots)
        if (s) out.push_back(*s);
    return out;
}

void OrderedStringMap::Write(BinaryWriter& writer) const {
    // The number of live pairs, not of slots, since empty slots are skipped below.
    writer.WriteInt32(static_cast<int32_t>(m_Index.size()));
    for (auto& s : m_Slots)
        if (s) {
            writer.WriteString(s->first);
            writer.WriteString(s->second);
        }
    writer.Flush();
}

}  // namespace QXGame::Resource
