#pragma once

#include <cstddef>
#include <new>

namespace qy {

// Memory for tweens and sequences, each with its shared count beside it, reused by size: a
// shot fades every bubble it drops, and the same few sizes come back again and again. A
// block goes back for reuse only once nothing holds the tween any more, handles included
// (a Tween handle keeps the block of the tween it names), so a reused block is never
// reached through an old handle. Main thread only, like the tweens themselves.
class TweenBlocks {
  public:
    static void* Take(std::size_t size);
    static void Give(void* block, std::size_t size) noexcept;
};

// The allocator tweens are made with (std::allocate_shared).
template <class T>
struct TweenAllocator {
    using value_type = T;
    TweenAllocator() = default;
    template <class U>
    TweenAllocator(const TweenAllocator<U>&) noexcept {}
    T* allocate(std::size_t n) { return static_cast<T*>(TweenBlocks::Take(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { TweenBlocks::Give(p, n * sizeof(T)); }
    template <class U>
    bool operator==(const TweenAllocator<U>&) const noexcept {
        return true;
    }
};

}  // namespace qy
