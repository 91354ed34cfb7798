#pragma once
// Bundle name to loader: the entries in one dense list (in first-insertion order) and a
// flat open-addressing index of 8-byte slots over it, both reserved to the manifest's
// record count, so reading a manifest makes no node per record and the index stays
// small enough for the cache. Keys view the loaders' own names. Setting a name that is
// present replaces its loader.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

namespace QXGame::Resource {

class AssetBundleLoader;

class BundleTable {
    using Entry = std::pair<std::string_view, std::shared_ptr<AssetBundleLoader>>;

public:
    using iterator = std::vector<Entry>::iterator;
    using const_iterator = std::vector<Entry>::const_iterator;

    void reserve(size_t count);
    // Inserts or replaces the entry for the loader's name.
    void Set(std::shared_ptr<AssetBundleLoader> loader);
    iterator find(std::string_view name);
    const_iterator find(std::string_view name) const;
    // Throws std::out_of_range for a name that is not present.
    const std::shared_ptr<AssetBundleLoader>& at(std::string_view name) const;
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

    std::vector<Entry> m_Entries;
    std::vector<uint64_t> m_Slots;  // 0: empty; else the hash's top 32 bits, then entry index + 1
};

}  // namespace QXGame::Resource
