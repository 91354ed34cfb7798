#pragma once
// An allocator that keeps freed blocks of one size for reuse, so that making a
// handle per request does not reach the heap once the game has warmed up. Handles
// are made and dropped on the main thread; each thread keeps its own blocks, chained
// through the blocks themselves.
#include <cstddef>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define QX_HANDLE_BLOCKS_KEPT 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QX_HANDLE_BLOCKS_KEPT 0
#endif
#endif
#ifndef QX_HANDLE_BLOCKS_KEPT
#define QX_HANDLE_BLOCKS_KEPT 1
#endif

namespace QXGame::Resource {

template <class T>
class HandleAllocator {
public:
    using value_type = T;
    HandleAllocator() noexcept = default;
    template <class U>
    HandleAllocator(const HandleAllocator<U>&) noexcept {}

    T* allocate(std::size_t n) {
        if (kKeeps && n == 1 && !s_Gone) {
            Blocks& blocks = s_Blocks;
            if (FreeBlock* p = blocks.head) {
                blocks.head = p->next;
                --blocks.count;
                return reinterpret_cast<T*>(p);
            }
        }
        return static_cast<T*>(::operator new(n * kSize, std::align_val_t(kAlign)));
    }
    void deallocate(T* p, std::size_t n) noexcept {
        if (kKeeps && n == 1 && !s_Gone) {
            Blocks& blocks = s_Blocks;
            if (blocks.count < kKeptBlocks) {
                if (!s_ReaperSet) SetReaper();
                auto* block = ::new (static_cast<void*>(p)) FreeBlock{blocks.head};
                blocks.head = block;
                ++blocks.count;
                return;
            }
        }
        ::operator delete(p, std::align_val_t(kAlign));
    }
    template <class U>
    bool operator==(const HandleAllocator<U>&) const noexcept { return true; }

private:
    struct FreeBlock {
        FreeBlock* next;
    };
    static constexpr std::size_t kKeptBlocks = 1024;
    // Under AddressSanitizer every block comes from the heap and goes back to it, so that
    // a handle used after it was freed is reported instead of reading a recycled block.
    static constexpr bool kKeeps = QX_HANDLE_BLOCKS_KEPT;
    // Every block can hold the chain link too.
    static constexpr std::size_t kAlign = alignof(T) > alignof(FreeBlock) ? alignof(T) : alignof(FreeBlock);
    static constexpr std::size_t kSize = sizeof(T) > sizeof(FreeBlock) ? sizeof(T) : sizeof(FreeBlock);
    // Plain data, so that reaching it costs no per-use check of the thread's set-up;
    // the reaper, made once the thread first keeps a block, frees them at thread exit.
    struct Blocks {
        FreeBlock* head = nullptr;
        std::size_t count = 0;
    };
    struct Reaper {
        ~Reaper() {
            Blocks& blocks = s_Blocks;
            while (FreeBlock* p = blocks.head) {
                blocks.head = p->next;
                ::operator delete(static_cast<void*>(p), std::align_val_t(kAlign));
            }
            blocks.count = 0;
            s_Gone = true;  // blocks freed later at thread exit go straight to the heap
        }
    };
    [[gnu::noinline]] static void SetReaper() {
        static thread_local Reaper reaper;
        (void)reaper;
        s_ReaperSet = true;
    }
    static inline thread_local bool s_Gone = false;
    static inline thread_local bool s_ReaperSet = false;
    static inline thread_local Blocks s_Blocks;
};

}  // namespace QXGame::Resource
