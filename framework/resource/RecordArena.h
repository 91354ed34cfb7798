#pragma once
// The memory of one manifest read: the file's bytes, which the records' texts view,
// and blocks the record objects are placed in one after another. Every record placed
// in it holds it, so it goes with the last of them (a record may outlive its
// manifest in a reference that still holds it). No record is freed on its own.
// The holds of the blocks handed out during the read are counted without atomics
// and settled in one step when the creator lets go (Finish).
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace QXGame::Resource {

class RecordArena {
public:
    // Held by the caller until Finish; `blockSize` is the first block's size in bytes.
    static RecordArena* Create(std::shared_ptr<const std::string> bytes, size_t blockSize);
    RecordArena(const RecordArena&) = delete;
    RecordArena& operator=(const RecordArena&) = delete;

    // The creator's thread, before Finish; every block handed out adds a hold.
    // Alignments are powers of two.
    void* Allocate(size_t size, size_t align) {
        const size_t skip = (0 - reinterpret_cast<uintptr_t>(m_Next)) & (align - 1);
        if (m_Left < size + skip) return AllocateInNewBlock(size, align);
        void* p = m_Next + skip;
        m_Next += skip + size;
        m_Left -= skip + size;
        ++m_Handed;
        return p;
    }
    // From any thread, also before Finish; the last release frees the arena.
    void Release() { Drop(1); }
    // The creator lets go: the arena now lives as long as its blocks are held.
    void Finish() { Drop(k_CreatorHold - m_Handed); }
    const std::string& Bytes() const { return *m_Bytes; }

private:
    RecordArena(std::shared_ptr<const std::string> bytes, size_t blockSize) : m_Bytes(std::move(bytes)), m_BlockSize(blockSize) {}
    ~RecordArena() = default;
    void* AllocateInNewBlock(size_t size, size_t align);

    // Until Finish the count stands at this less the releases so far, far from zero;
    // Finish takes it all away but one hold per block handed out.
    static constexpr size_t k_CreatorHold = size_t{1} << (sizeof(size_t) * 8 - 2);
    void Drop(size_t holds) {
        if (m_Holds.fetch_sub(holds, std::memory_order_acq_rel) == holds) delete this;
    }

    std::atomic<size_t> m_Holds{k_CreatorHold};
    size_t m_Handed = 0;
    std::shared_ptr<const std::string> m_Bytes;
    std::vector<std::unique_ptr<std::byte[]>> m_Blocks;
    std::byte* m_Next = nullptr;
    size_t m_Left = 0;
    size_t m_BlockSize;
};

// Places objects (with their shared-pointer control block) in a RecordArena.
template <class T>
class RecordAllocator {
public:
    using value_type = T;
    explicit RecordAllocator(RecordArena* arena) noexcept : m_Arena(arena) {}
    template <class U>
    RecordAllocator(const RecordAllocator<U>& other) noexcept : m_Arena(other.Arena()) {}

    T* allocate(size_t n) { return static_cast<T*>(m_Arena->Allocate(n * sizeof(T), alignof(T))); }
    void deallocate(T*, size_t) noexcept { m_Arena->Release(); }
    RecordArena* Arena() const noexcept { return m_Arena; }
    template <class U>
    bool operator==(const RecordAllocator<U>& o) const noexcept { return m_Arena == o.Arena(); }

private:
    RecordArena* m_Arena;
};

}  // namespace QXGame::Resource
