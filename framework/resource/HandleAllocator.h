#pragma once
// An allocator that keeps freed blocks of one size for reuse, so that making a
// handle per request does not reach the heap once the game has warmed up. Handles
// are made and dropped on the main thread; each thread keeps its own blocks.
#include <cstddef>
#include <new>
#include <vector>

namespace QXGame::Resource {

template <class T>
class HandleAllocator {
public:
    using value_type = T;
    HandleAllocator() noexcept = default;
    template <class U>
    HandleAllocator(const HandleAllocator<U>&) noexcept {}

    T* allocate(std::size_t n) {
        if (n == 1 && !s_Gone) {
            auto& blocks = FreeBlocks();
            if (!blocks.list.empty()) {
                void* p = blocks.list.back();
                blocks.list.pop_back();
                return static_cast<T*>(p);
            }
        }
        return static_cast<T*>(::operator new(n * sizeof(T), std::align_val_t(alignof(T))));
    }
    void deallocate(T* p, std::size_t n) noexcept {
        if (n == 1 && !s_Gone) {
            auto& blocks = FreeBlocks();
            if (blocks.list.size() < blocks.list.capacity()) {
                blocks.list.push_back(p);
                return;
            }
        }
        ::operator delete(p, std::align_val_t(alignof(T)));
    }
    template <class U>
    bool operator==(const HandleAllocator<U>&) const noexcept { return true; }

private:
    static constexpr std::size_t kKeptBlocks = 1024;
    struct Blocks {
        std::vector<void*> list;
        Blocks() { list.reserve(kKeptBlocks); }
        ~Blocks() {
            for (void* p : list) ::operator delete(p, std::align_val_t(alignof(T)));
            list.clear();
            s_Gone = true;  // handles freed later at thread exit go straight to the heap
        }
    };
    static inline thread_local bool s_Gone = false;
    static Blocks& FreeBlocks() {
        thread_local Blocks blocks;
        return blocks;
    }
};

}  // namespace QXGame::Resource
