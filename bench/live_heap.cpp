#include "live_heap.h"

#include <atomic>
#include <cerrno>
#include <cstddef>

#include <malloc.h>

// The sanitizers bring allocators of their own, which must not be wrapped; under them the allocator's figures stand in.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)

bench::LiveHeap bench::LiveHeap::Now() {
    const struct mallinfo2 heap = mallinfo2();
    return {static_cast<long long>(heap.uordblks + heap.hblkhd), 0};
}

#else

// The C library's own allocator, which the functions below wrap for the whole process, the graphics driver included.
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* memory, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
void* __libc_valloc(std::size_t size);
void* __libc_pvalloc(std::size_t size);
void __libc_free(void* memory);
}

namespace {

std::atomic<long long> liveBytes{0};
std::atomic<long long> liveBlocks{0};

void* Taken(void* memory) {
    if (memory) {
        liveBytes.fetch_add(static_cast<long long>(malloc_usable_size(memory)), std::memory_order_relaxed);
        liveBlocks.fetch_add(1, std::memory_order_relaxed);
    }
    return memory;
}

void Given(void* memory) {
    if (memory) {
        liveBytes.fetch_sub(static_cast<long long>(malloc_usable_size(memory)), std::memory_order_relaxed);
        liveBlocks.fetch_sub(1, std::memory_order_relaxed);
    }
}

}  // namespace

bench::LiveHeap bench::LiveHeap::Now() {
    return {liveBytes.load(), liveBlocks.load()};
}

extern "C" {

void* malloc(std::size_t size) {
    return Taken(__libc_malloc(size));
}

void* calloc(std::size_t count, std::size_t size) {
    return Taken(__libc_calloc(count, size));
}

void* realloc(void* memory, std::size_t size) {
    Given(memory);
    void* moved = __libc_realloc(memory, size);
    // A failed realloc leaves the block as it was, and one to no size frees it.
    if (!moved && size != 0) Taken(memory);
    return Taken(moved);
}

void free(void* memory) {
    Given(memory);
    __libc_free(memory);
}

void* memalign(std::size_t alignment, std::size_t size) {
    return Taken(__libc_memalign(alignment, size));
}

void* aligned_alloc(std::size_t alignment, std::size_t size) {
    return Taken(__libc_memalign(alignment, size));
}

int posix_memalign(void** memory, std::size_t alignment, std::size_t size) {
    if (alignment < sizeof(void*) || (alignment & (alignment - 1)) != 0) return EINVAL;
    void* block = Taken(__libc_memalign(alignment, size));
    if (!block) return ENOMEM;
    *memory = block;
    return 0;
}

void* valloc(std::size_t size) {
    return Taken(__libc_valloc(size));
}

void* pvalloc(std::size_t size) {
    return Taken(__libc_pvalloc(size));
}

}  // extern "C"

#endif
