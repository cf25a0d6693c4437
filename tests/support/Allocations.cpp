/*
 * Stands in for the C library's allocation functions, so that each call adds to a counter of its
 * thread before it is forwarded to the library's own entry point. Under the address or thread
 * sanitizer a hook does the counting instead. CountAllocations runs the work between two readings
 * of that counter.
 */
#include "tests/support/Allocations.h"

#include <cstddef>

namespace {
thread_local int allocations = 0;
}

#pragma GCC visibility push(default)
extern "C" {

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)

// The sanitizers own the heap, and report every allocation here.
void __sanitizer_malloc_hook(const volatile void*, std::size_t) {
    ++allocations;
}

#else

void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* block, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);

void* malloc(std::size_t size) noexcept {
    ++allocations;
    return __libc_malloc(size);
}

void* calloc(std::size_t count, std::size_t size) noexcept {
    ++allocations;
    return __libc_calloc(count, size);
}

void* realloc(void* block, std::size_t size) noexcept {
    ++allocations;
    return __libc_realloc(block, size);
}

void* aligned_alloc(std::size_t alignment, std::size_t size) noexcept {
    ++allocations;
    return __libc_memalign(alignment, size);
}

#endif
}
#pragma GCC visibility pop

int Quarnel::Test::CountAllocations(const std::function<void()>& work) {
    // The counter is not reset but compared, so calls may nest without spoiling each other's
    // result.
    const int before = allocations;
    work();
    return allocations - before;
}
