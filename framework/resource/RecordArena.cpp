#include "framework/resource/RecordArena.h"

#include <algorithm>
#include <cstdint>

namespace QXGame::Resource {

RecordArena* RecordArena::Create(std::shared_ptr<const std::string> bytes, size_t blockSize) {
    return new RecordArena(std::move(bytes), std::max<size_t>(blockSize, 4096));
}

void* RecordArena::Allocate(size_t size, size_t align) {
    // Alignments are powers of two.
    auto pad = [&] { return (0 - reinterpret_cast<uintptr_t>(m_Next)) & (align - 1); };
    if (!m_Next || m_Left < size + pad()) {
        // Later blocks double, so a first guess that was too small costs few blocks.
        size_t want = std::max(size + align, m_Blocks.empty() ? m_BlockSize : m_BlockSize << std::min<size_t>(m_Blocks.size(), 8));
        m_Blocks.push_back(std::make_unique_for_overwrite<std::byte[]>(want));
        m_Next = m_Blocks.back().get();
        m_Left = want;
    }
    size_t skip = pad();
    void* p = m_Next + skip;
    m_Next += skip + size;
    m_Left -= skip + size;
    ++m_Handed;
    return p;
}

}  // namespace QXGame::Resource
