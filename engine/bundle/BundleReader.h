#pragma once
// Reads a bundle's header and table of contents from its bytes and decodes entry
// payloads. Every read is bounds-checked against the bytes it was given.
#include "engine/bundle/BundleBytes.h"
#include "engine/bundle/BundleEntryType.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Engine {

struct BundleEntry {
    BundleEntryType type{};
    uint8_t flags = 0;
    std::string name;
    int parent = -1;
    uint64_t offset = 0;
    uint64_t storedSize = 0;
    uint64_t size = 0;
    bool IsCompressed() const;
};

class BundleReader {
public:
    // False with `error` set when the bytes from `offset` on are not a whole bundle.
    bool Open(std::shared_ptr<const BundleBytes> bytes, uint64_t offset, std::string& error);
    const std::vector<BundleEntry>& Entries() const { return m_Entries; }
    // The payload of entry `index`, decompressed; false with `error` when it is corrupt.
    bool ReadPayload(size_t index, std::string& out, std::string& error) const;
    // True when reading entry `index` is a copy of at most kInlineReadLimit bytes already
    // in memory: cheaper than handing the read to another thread and taking it back.
    bool IsCheapToRead(size_t index) const;
    static constexpr uint64_t kInlineReadLimit = 64 * 1024;
    // Index of the main asset of this name, or -1.
    int FindMain(const std::string& name) const;
    // Index of the sub-asset `sub` of main asset `main`, or -1.
    int FindSub(int main, const std::string& sub) const;
    const std::shared_ptr<const BundleBytes>& Bytes() const { return m_Bytes; }
    // Size of the bundle from its header to the end of its data.
    uint64_t BundleSize() const { return m_BundleSize; }
    // CRC-32 (IEEE) of the bundle's bytes, header to end of data.
    uint32_t ComputeCrc32() const;
    static uint32_t Crc32(const uint8_t* data, size_t size, uint32_t crc = 0);

private:
    std::shared_ptr<const BundleBytes> m_Bytes;
    uint64_t m_Start = 0;
    uint64_t m_DataStart = 0;
    uint64_t m_DataSize = 0;
    uint64_t m_BundleSize = 0;
    std::vector<BundleEntry> m_Entries;
    // (hash of the name, index) of every main asset, sorted: a lookup is a binary search
    // rather than a walk over every name.
    std::vector<std::pair<size_t, int>> m_MainByHash;
};

}  // namespace Engine
