#pragma once
// Counts heap allocations by replacing the global allocation functions; include it in exactly
// one translation unit of a benchmark executable.
#include <execinfo.h>
#include <unistd.h>

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace bench {

inline std::atomic<long> g_allocations{0};

inline long allocations() {
    return g_allocations.load(std::memory_order_relaxed);
}

// With QUILLMERE_TRACE_ALLOCS set, allocations made while tracing() is on print their call stack
// to stderr (the first 20): a way to find what allocates in a frame that should not.
inline std::atomic<bool> g_tracing{false};
inline std::atomic<int> g_traced{0};
inline void tracing(bool on) {
    g_tracing = on && std::getenv("QUILLMERE_TRACE_ALLOCS") != nullptr;
}
inline void traceAllocation() {
    if (!g_tracing || g_traced.fetch_add(1) >= 20) return;
    g_tracing = false;  // backtrace itself may allocate
    void* frames[16];
    const int n = ::backtrace(frames, 16);
    ::write(2, "--- allocation\n", 15);
    ::backtrace_symbols_fd(frames, n, 2);
    g_tracing = true;
}

}  // namespace bench

// GCC sees malloc under the replaced new once inlined and calls the matching free a mismatch.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    bench::g_allocations.fetch_add(1, std::memory_order_relaxed);
    bench::traceAllocation();
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    bench::g_allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t& t) noexcept {
    return operator new(size, t);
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
#pragma GCC diagnostic pop
