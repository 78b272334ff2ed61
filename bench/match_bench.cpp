// The whole match, headless. BM_SimulatedMatch plays one match with the careful bot from the
// scene's load to its hand-back (about 7,700 frames at 60 per second); the pictures are painted
// once before timing, as a running game keeps them. BM_MatchFrame is one frame of the match scene
// in steady play: the tube full, marks on the card, the clock running (far from its warnings), no
// ball called and no pop-up made. Reports time and heap allocations per frame (goal: none).
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "FrameBench.h"
#include "SteadyMatch.h"
#include "app/HeadlessMatch.h"
#include "app/MatchBot.h"
#include "app/SimulateCommand.h"
#include "core/BingoBallsSource.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/log/Log.h"
#include "platform/tween/TweenManager.h"
#include "scoring/timereffect.h"

#include <nlohmann/json.hpp>

namespace {

void BM_SimulatedMatch(benchmark::State& state) {
    qm::CaptureLog quiet;
    quill::simulateMatch({.seed = 1});  // paints the pictures once
    std::uint64_t seed = 1;
    long frames = 0, matches = 0;
    for (auto _ : state) {
        const auto result = quill::simulateMatch({.seed = seed++});
        frames += result["frames"].get<long>();
        ++matches;
    }
    state.counters["frames_per_match"] = static_cast<double>(frames) / static_cast<double>(matches);
}
BENCHMARK(BM_SimulatedMatch)->Unit(benchmark::kMillisecond);

void BM_MatchFrame(benchmark::State& state) {
    qm::CaptureLog quiet;
    quill::HeadlessMatch match({.seed = 3});
    qm::Engine& engine = match.engine();
    qm::Scene& scene = engine.scene();
    bench::bringToSteadyPlay(match);

    bench::measureFrames(state, engine);
    state.counters["objects"] = static_cast<double>(scene.objectCount());
    state.counters["tweens"] = static_cast<double>(engine.tweens().running());
}
BENCHMARK(BM_MatchFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
