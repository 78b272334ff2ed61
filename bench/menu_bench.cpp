// The menu at rest, in a real window (run it under xvfb-run). Two figures:
// - BM_MenuIdleCpu: the app's own loop at 60 frames per second once the title has landed; it
//   reports the process's CPU time as a share of one core ("cpu_percent", goal below 2) and
//   how many of the frames were drawn (none: nothing moves). It leaves out the X server's work,
//   which a skipped frame does not cause.
// - BM_MenuFrame: one engine frame of the idle menu plus the check whether anything changed,
//   with heap allocations per frame (goal: none).
#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>

#include "AllocationCounter.h"
#include "platform/backend/sdl/SdlApp.h"
#include "platform/engine/Engine.h"
#include "platform/prefs/Prefs.h"
#include "scenes/MenuScene.h"

namespace {

double cpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

struct Menu {
    engine::SdlApp app{{.width = 540, .height = 960}};
    engine::Engine engine;
    Menu() {
        engine.prefs().setInt("Timeslaunched", 5);  // no panel over the menu
        game::registerMenuScene(engine.scenes());
        engine.scenes().load(game::kMenuSceneName);
        app.run(engine, {.frames = 240});  // the opening: wait, drop, stars
    }
};

void BM_MenuIdleCpu(benchmark::State& state) {
    Menu menu;
    constexpr int kFrames = 300;  // five seconds
    for (auto _ : state) {
        const long drawn = menu.app.framesDrawn();
        const double cpu = cpuSeconds();
        const auto wall = std::chrono::steady_clock::now();
        menu.app.run(menu.engine, {.frames = kFrames});
        const double wall_s =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - wall).count();
        state.counters["cpu_percent"] = (cpuSeconds() - cpu) / wall_s * 100;
        state.counters["frames_drawn"] = static_cast<double>(menu.app.framesDrawn() - drawn);
        state.counters["fps"] = kFrames / wall_s;
    }
}
BENCHMARK(BM_MenuIdleCpu)->Iterations(3)->Unit(benchmark::kSecond);

void BM_MenuFrame(benchmark::State& state) {
    Menu menu;
    long allocations = 0, frames = 0;
    for (auto _ : state) {
        const long before = bench::allocations();
        bench::tracing(true);
        menu.engine.frame(1.0 / 60);
        // The renderer's own check that an unchanged screen needs no drawing.
        benchmark::DoNotOptimize(menu.app.ui().drawFrame(
            menu.engine.scene(), menu.app.window().letterbox(), engine::Color{}, false));
        bench::tracing(false);
        allocations += bench::allocations() - before;
        ++frames;
    }
    // Per frame, as a rate over the run: the reminder every ten minutes of game time allocates.
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(frames));
}
BENCHMARK(BM_MenuFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
