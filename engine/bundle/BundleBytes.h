#pragma once
// The bytes of a bundle: a read-only memory map of a file, or a buffer in memory.
// Shared by the bundle and its background reads, so the bytes outlive them all.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace Engine {

class BundleBytes {
public:
    // Files up to this size are read whole: one read costs less than mapping, faulting
    // the pages in and unmapping (which stalls every thread of the process).
    static constexpr size_t kReadWholeLimit = 256 * 1024;

    // Null with `error` set when the file cannot be opened or mapped.
    static std::shared_ptr<const BundleBytes> MapFile(const std::string& path, std::string& error);
    // A file up to kReadWholeLimit read into memory, a larger one mapped; null with
    // `error` set when it cannot be opened, read or mapped.
    static std::shared_ptr<const BundleBytes> OpenFile(const std::string& path, std::string& error);
    static std::shared_ptr<const BundleBytes> FromMemory(std::string bytes);
    ~BundleBytes();
    BundleBytes(const BundleBytes&) = delete;
    BundleBytes& operator=(const BundleBytes&) = delete;

    const uint8_t* Data() const { return m_Data; }
    size_t Size() const { return m_Size; }
    // In memory already (read whole or given as bytes), not mapped: touching them never waits on the disk.
    bool IsResident() const { return m_Map == nullptr; }

private:
    BundleBytes() = default;
    // Maps the opened file and closes it.
    static std::shared_ptr<const BundleBytes> MapOpened(int fd, size_t size, std::string& error);
    const uint8_t* m_Data = nullptr;
    size_t m_Size = 0;
    void* m_Map = nullptr;  // munmap'ed on destruction
    std::string m_Owned;
    std::unique_ptr<uint8_t[]> m_Read;  // a file read whole
};

}  // namespace Engine
