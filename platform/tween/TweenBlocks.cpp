#include "platform/tween/TweenBlocks.hpp"

#include <vector>

namespace qy {
namespace {

constexpr std::size_t kGrain = 32;
constexpr std::size_t kClasses = 24;  // blocks up to 768 bytes; larger ones use the heap

#if defined(__SANITIZE_ADDRESS__)
// Under the address sanitizer every block is its own allocation, so a tween used after it
// was freed is still caught.
constexpr bool kReuse = false;
#else
constexpr bool kReuse = true;
#endif

// Never destroyed: tweens may still be freed by objects that outlive the end of main.
std::vector<void*>* FreeLists() {
    static auto* lists = new std::vector<void*>[kClasses];
    return lists;
}

std::size_t ClassOf(std::size_t size) {
    return (size + kGrain - 1) / kGrain;
}

}  // namespace

void* TweenBlocks::Take(std::size_t size) {
    const std::size_t c = ClassOf(size);
    if (!kReuse || c >= kClasses) return ::operator new(size);
    std::vector<void*>& list = FreeLists()[c];
    if (list.empty()) return ::operator new(c* kGrain);
    void* block = list.back();
    list.pop_back();
    return block;
}

void TweenBlocks::Give(void* block, std::size_t size) noexcept {
    const std::size_t c = ClassOf(size);
    if (!kReuse || c >= kClasses) {
        ::operator delete(block);
        return;
    }
    try {
        FreeLists()[c].push_back(block);
    } catch (...) {
        ::operator delete(block);
    }
}

}  // namespace qy
