// The global allocation functions of the engine's test program, counting every allocation. They
// live in a file of their own: in the file of a test that uses std::vector, GCC inlines the
// operator delete below into the vector's code, sees the pointer of the operator new reach
// std::free and warns of a mismatched pair (-Wmismatched-new-delete), which it is not.
#include "HeapAllocations.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<long long> allocations{0};
} // namespace

long long HeapAllocationCount() {
    return allocations.load();
}

void* operator new(std::size_t size) {
    ++allocations;
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        return p;
    }
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
