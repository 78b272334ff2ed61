#pragma once
// RoutineFrames: the memory routine coroutine frames live in. A finished or stopped routine's
// frame goes back to its thread's free list for its size class, and the next routine of that
// class takes it, so steady play starts routines without touching the heap. Frames above
// kLargest bytes, and those past a class's kKept spares, go straight to and from the heap.
#include <cstddef>

namespace engine::RoutineFrames {

inline constexpr std::size_t kGranule = 64;
inline constexpr std::size_t kLargest = 2048;
inline constexpr std::size_t kKept = 64;

void* allocate(std::size_t size);
void release(void* frame, std::size_t size) noexcept;
// Spare frames of `size`'s class on this thread (for tests and benchmarks).
std::size_t spares(std::size_t size);

}  // namespace engine::RoutineFrames
