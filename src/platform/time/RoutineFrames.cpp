#include "platform/time/RoutineFrames.h"

#include <array>
#include <new>
#include <utility>

namespace engine::RoutineFrames {
namespace {

constexpr std::size_t kClasses = kLargest / kGranule;

std::size_t classOf(std::size_t size) {
    return (size + kGranule - 1) / kGranule - 1;
}

struct Spare {
    Spare* next;
};

// Frames may be released during thread exit after the pool is gone: they then go to the heap.
thread_local bool t_poolGone = false;

struct Pool {
    std::array<Spare*, kClasses> heads{};
    std::array<std::size_t, kClasses> counts{};
    ~Pool() {
        t_poolGone = true;
        for (Spare* head : heads) {
            while (head != nullptr)
                ::operator delete(std::exchange(head, head->next));
        }
    }
};

Pool& pool() {
    thread_local Pool p;
    return p;
}

}  // namespace

void* allocate(std::size_t size) {
    if (size == 0 || size > kLargest || t_poolGone) return ::operator new(size);
    Pool& p = pool();
    const std::size_t c = classOf(size);
    if (Spare* spare = p.heads[c]) {
        p.heads[c] = spare->next;
        --p.counts[c];
        spare->~Spare();
        return spare;
    }
    // Every frame of a class is as big as its largest, so any spare fits any later routine.
    return ::operator new((c + 1) * kGranule);
}

void release(void* frame, std::size_t size) noexcept {
    if (frame == nullptr) return;
    if (size == 0 || size > kLargest || t_poolGone) return ::operator delete(frame);
    Pool& p = pool();
    const std::size_t c = classOf(size);
    if (p.counts[c] >= kKept) return ::operator delete(frame);
    p.heads[c] = new (frame) Spare{p.heads[c]};
    ++p.counts[c];
}

std::size_t spares(std::size_t size) {
    if (size == 0 || size > kLargest) return 0;
    return pool().counts[classOf(size)];
}

}  // namespace engine::RoutineFrames
