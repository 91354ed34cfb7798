#include "framework/resource/RecordArena.h"

#include <algorithm>
#include <cstdint>

namespace QXGame::Resource {

RecordArena* RecordArena::Create(std::shared_ptr<const std::string> bytes, size_t blockSize) {
    return new RecordArena(std::move(bytes), std::max<size_t>(blockSize, 4096));
}

void* RecordArena::AllocateInNewBlock(size_t size, size_t align) {
    // Later blocks double, so a first guess that was too small costs few blocks.
    size_t want = std::max(size + align, m_Blocks.empty() ? m_BlockSize : m_BlockSize << std::min<size_t>(m_Blocks.size(), 8));
    m_Blocks.push_back(std::make_unique_for_overwrite<std::byte[]>(want));
    m_Next = m_Blocks.back().get();
    m_Left = want;
    return Allocate(size, align);
}

}  // namespace QXGame::Resource
