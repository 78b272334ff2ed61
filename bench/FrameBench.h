#pragma once
// Times engine frames of 1/60 s, one per benchmark iteration, and reports the heap allocations
// made per frame as the counter "allocs_per_frame". Include AllocationCounter.h once beside it.
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "platform/engine/Engine.h"

namespace bench {

inline void measureFrames(benchmark::State& state, engine::Engine& engine) {
    const long before = allocations();
    long frames = 0;
    tracing(true);
    for (auto _ : state) {
        engine.frame(1.0 / 60);
        ++frames;
    }
    tracing(false);
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations() - before) / static_cast<double>(frames);
}

}  // namespace bench
