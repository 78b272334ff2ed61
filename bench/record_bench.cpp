// Match records. BM_ReplayMatch replays a recorded match headless (about 7,700 frames, 129 s of
// match time), so "matches_per_s" and "x_real_time" say how fast a record is checked; the
// pictures are painted once before timing. BM_RecordingFrame is BM_MatchFrame's steady frame
// (bringToSteadyPlay) with the engine recording onto a tape that starts empty: its allocations per
// frame are the tape's amortised growth only (a doubling now and then, about 0 per frame).
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "FrameBench.h"
#include "SteadyMatch.h"
#include "app/commands/SimulateCommand.h"
#include "app/replay/HeadlessMatch.h"
#include "platform/engine/InputTape.h"
#include "platform/log/Log.h"
#include "record/MatchRecord.h"

#include <nlohmann/json.hpp>

namespace {

void BM_ReplayMatch(benchmark::State& state) {
    engine::CaptureLog quiet;
    game::MatchRecord record;
    game::simulateMatch({.seed = 4, .bot = "sloppy"}, &record);  // also paints the pictures
    double matchTime_s = 0;
    for (const double t : record.input.frameTimes())
        matchTime_s += t;
    long matches = 0;
    for (auto _ : state) {
        const auto result = game::simulateMatch({.replay = &record});
        benchmark::DoNotOptimize(result["score"].get<int>());
        ++matches;
    }
    state.counters["matches_per_s"] =
        benchmark::Counter(static_cast<double>(matches), benchmark::Counter::kIsRate);
    state.counters["x_real_time"] =
        benchmark::Counter(static_cast<double>(matches) * matchTime_s, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ReplayMatch)->Unit(benchmark::kMillisecond);

void BM_RecordingFrame(benchmark::State& state) {
    engine::CaptureLog quiet;
    game::HeadlessMatch match({.seed = 3});
    engine::Engine& engine = match.engine();
    bench::bringToSteadyPlay(match);

    engine::InputTape tape;
    engine.recordInto(&tape);
    bench::measureFrames(state, engine);
    engine.recordInto(nullptr);
    state.counters["frames_recorded"] = static_cast<double>(tape.frames());
}
BENCHMARK(BM_RecordingFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
