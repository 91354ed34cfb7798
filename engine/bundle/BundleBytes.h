#pragma once
// The bytes of a bundle: a read-only memory map of a file, or a buffer in memory.
// Shared by the bundle and its background reads, so the mapping outlives them all.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace Engine {

class BundleBytes {
public:
    // Null with `error` set when the file cannot be opened or mapped.
    static std::shared_ptr<const BundleBytes> MapFile(const std::string& path, std::string& error);
    static std::shared_ptr<const BundleBytes> FromMemory(std::string bytes);
    ~BundleBytes();
    BundleBytes(const BundleBytes&) = delete;
    BundleBytes& operator=(const BundleBytes&) = delete;

    const uint8_t* Data() const { return m_Data; }
    size_t Size() const { return m_Size; }

private:
    BundleBytes() = default;
    const uint8_t* m_Data = nullptr;
    size_t m_Size = 0;
    void* m_Map = nullptr;  // munmap'ed on destruction
    std::string m_Owned;
};

}  // namespace Engine
