// The whole match, headless. BM_SimulatedMatch plays one match with the careful bot from the
// scene's load to its hand-back (about 7,700 frames at 60 per second); headless, its pictures
// are never painted. BM_MatchFrame is one frame of the match scene
// in steady play: the tube full, marks on the card, the clock running (far from its warnings), no
// ball called and no pop-up made, an offered power-up's button pulsing in the bottom bar and its
// panels present (hidden). Reports time and heap allocations per frame (goal: none).
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "FrameBench.h"
#include "SteadyMatch.h"
#include "app/HeadlessMatch.h"
#include "app/MatchBot.h"
#include "app/SimulateCommand.h"
#include "card/BingoCardView.h"
#include "card/CardNumberView.h"
#include "core/BingoBallsSource.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/log/Log.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/RectTransform.h"
#include "scoring/powerups.h"
#include "scoring/timereffect.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace {

void BM_SimulatedMatch(benchmark::State& state) {
    qm::CaptureLog quiet;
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

// One seed's match again and again: seed 1's careful bot fills the card (the heap's ending, the
// dearest kind of match), seed 6's plays until the clock runs out.
void BM_SimulatedMatchOfSeed(benchmark::State& state) {
    qm::CaptureLog quiet;
    const auto seed = static_cast<std::uint64_t>(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(quill::simulateMatch({.seed = seed}));
}
BENCHMARK(BM_SimulatedMatchOfSeed)->ArgName("seed")->Arg(1)->Arg(6)->Unit(benchmark::kMillisecond);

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

// A match in steady play as BM_MatchFrame sets it up, the bot gone and the caller stopped.
struct SteadyMatch {
    qm::CaptureLog quiet;
    quill::HeadlessMatch match{{.seed = 3}};
    qm::Engine& engine = match.engine();
    qm::Scene& scene = engine.scene();

    explicit SteadyMatch(bool keepCalling = false) {
        auto& bot = scene.create({.name = "MatchBot"}).add<quill::MatchBot>();
        bot.profile = *quill::BotProfile::named("fast");
        for (int i = 0; i < 60 * 30; ++i)
            engine.frame(1.0 / 60);
        scene.destroy(bot.object());
        if (!keepCalling) scene.findObjectOfType<quill::BingoBallsSource>()->Stop();
        quill::timereffect::instance->timeRemaining = 1e5f;
        for (int i = 0; i < 60 * 3; ++i)
            engine.frame(1.0 / 60);
    }
};

// Allocations per event, beyond those of the frames it takes.
void report(benchmark::State& state, long allocations, long events) {
    state.counters["allocs_per_event"] =
        static_cast<double>(allocations) / static_cast<double>(std::max(events, 1L));
}

// A tap: the pointer's hit test over the whole screen, on the board (where nothing answers a
// tap) and on the card's free centre (a cell that is already marked). Goal: no allocation.
void BM_Tap(benchmark::State& state) {
    SteadyMatch m;
    const auto* card = m.scene.findObjectOfType<quill::BingoCardView>();
    const qm::Vec2 spots[] = {{540, 1336},
                              card->cellAt(2, 2)->object().get<qm::RectTransform>()->worldCenter()};
    for (const qm::Vec2 at : spots) {  // the first tap of each kind may size what it reuses
        m.engine.input().click(at);
        m.engine.frame(1.0 / 60);
    }
    long taps = 0;
    const long before = bench::allocations();
    bench::tracing(true);
    for (auto _ : state) {
        m.engine.input().click(spots[taps % 2]);
        m.engine.frame(1.0 / 60);
        ++taps;
    }
    bench::tracing(false);
    report(state, bench::allocations() - before, taps);
}
BENCHMARK(BM_Tap)->Unit(benchmark::kMicrosecond);

// A called ball: the draw, the announcement, the tube's new ball and its roll, the board's
// number, their tweens run to the end: the 3 s of frames from one ball to the next. Goal: no
// allocation after the first ball.
void BM_CalledBall(benchmark::State& state) {
    SteadyMatch m(true);
    const auto callOne = [&] {
        for (int i = 0; i < 60 * 3; ++i)
            m.engine.frame(1.0 / 60);
    };
    callOne();
    long balls = 0;
    const long before = bench::allocations();
    bench::tracing(true);
    for (auto _ : state) {
        if (balls >= 25) {
            state.SkipWithError("out of balls");
            break;
        }
        callOne();
        ++balls;
    }
    bench::tracing(false);
    report(state, bench::allocations() - before, balls);
}
BENCHMARK(BM_CalledBall)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

BENCHMARK_MAIN();
