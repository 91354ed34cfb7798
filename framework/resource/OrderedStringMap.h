#pragma once
// A map from text to text, keys compared ordinally, enumerated in insertion order.
// A removed slot is reused by the next insertion (the newest freed slot first), so a
// file written after removals keeps the order the tables have always had.
#include "framework/resource/BinaryReader.h"
#include "framework/resource/BinaryWriter.h"

#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace QXGame::Resource {

class OrderedStringMap {
public:
    // False when the key is present (nothing changes).
    bool TryAdd(const std::string& key, const std::string& value);
    // Throws std::invalid_argument when the key is present.
    void Add(const std::string& key, const std::string& value);
    void Set(const std::string& key, const std::string& value);
    bool Remove(const std::string& key);
    void Clear();
    const std::string* Find(const std::string& key) const;
    std::optional<std::string> Get(const std::string& key) const;
    bool Contains(const std::string& key) const { return m_Index.count(key) > 0; }
    size_t Count() const { return m_Index.size(); }
    // Pairs in enumeration order.
    std::vector<std::pair<std::string, std::string>> Pairs() const;

    // Count, then key and value of every pair in enumeration order.
    void Write(BinaryWriter& writer) const;

private:
    std::vector<std::optional<std::pair<std::string, std::string>>> m_Slots;
    std::vector<size_t> m_Free;
    std::unordered_map<std::string, size_t> m_Index;
};

}  // namespace QXGame::Resource
