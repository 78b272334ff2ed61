// The whole match, headless. BM_SimulatedMatch plays one match with the careful bot from the
// scene's load to its hand-back (about 7,700 frames at 60 per second); the pictures are painted
// once before timing, as a running game keeps them. BM_MatchFrame is one frame of the match scene
// in steady play: the tube full, marks on the card, the clock running (far from its warnings), no
// ball called and no pop-up made, an offered power-up's button pulsing in the bottom bar and its
// panels present (hidden). Reports time and heap allocations per frame (goal: none).
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "FrameBench.h"
#include "app/HeadlessMatch.h"
#include "app/MatchBot.h"
#include "app/SimulateCommand.h"
#include "core/BingoBallsSource.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/log/Log.h"
#include "platform/tween/TweenManager.h"
#include "scoring/powerups.h"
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
    auto& bot = scene.create({.name = "MatchBot"}).add<quill::MatchBot>();
    bot.profile = *quill::BotProfile::named("fast");
    // Countdown, then six balls and more so the tube is full and the card has marks.
    for (int i = 0; i < 60 * 30; ++i)
        engine.frame(1.0 / 60);
    // From here on no ball is called and nobody taps, so nothing new enters.
    scene.destroy(bot.object());
    scene.findObjectOfType<quill::BingoBallsSource>()->Stop();
    // A clock that keeps running through every iteration without reaching its warnings.
    quill::timereffect::instance->timeRemaining = 1e5f;
    // Moves, pops and pop-ups in flight settle; a power-up the bot had open runs out.
    for (int i = 0; i < 60 * 12; ++i)
        engine.frame(1.0 / 60);
    // The meter pays out once more: its button waits, pulsing, through every iteration.
    quill::powerups::instance->SetStamina(1);
    for (int i = 0; i < 60; ++i)
        engine.frame(1.0 / 60);

    bench::measureFrames(state, engine);
    state.counters["objects"] = static_cast<double>(scene.objectCount());
    state.counters["tweens"] = static_cast<double>(engine.tweens().running());
}
BENCHMARK(BM_MatchFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
