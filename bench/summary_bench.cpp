// One engine frame of the score summary while its final score counts up: the six numbers are
// written into their labels (only when they change), the tallies copied from the score manager,
// the count's tween stepped. Reports time and heap allocations per frame after the count's first
// frame (goal: none). When a count nears its end the summary is built again, outside the timing.
#include <benchmark/benchmark.h>

#include <memory>

#include "AllocationCounter.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "scenes/SummaryTemplates.h"
#include "summary/Scoresummury.h"
#include "support/MatchScene.h"

namespace {

constexpr double kFrame_s = 1.0 / 60;
// The final count lasts 84 frames at the usual speed; stay well inside it.
constexpr int kCountFrames = 70;

struct Rig {
    std::unique_ptr<engine::Engine> engine = std::make_unique<engine::Engine>();
    game::Scoresummury* summary = nullptr;
};

std::unique_ptr<Rig> countingSummary() {
    auto rig = std::make_unique<Rig>();
    engine::Scene& scene = rig->engine->scene();
    {
        engine::Scene::Batch batch(scene);
        game::Scoremanager& scores = matchscene::addScoreScene(scene).manager;
        scores.gamescore = 18250;
        scores.bingoscore = 1480;
        scores.penalties = -300;
        scores.setScore(19430);
        scores.finalscore = 19430;
        rig->summary = &game::buildScoreSummary(scene);
    }
    rig->summary->object().setActive(true);
    while (!rig->summary->passed4)
        rig->engine->frame(kFrame_s);
    rig->engine->frame(kFrame_s);  // the count's first frame
    return rig;
}

void BM_SummaryCountingFrame(benchmark::State& state) {
    std::unique_ptr<Rig> rig = countingSummary();
    int inCount = 0;
    long allocations = 0, frames = 0;
    for (auto _ : state) {
        if (inCount == kCountFrames) {
            state.PauseTiming();
            rig = countingSummary();
            inCount = 0;
            state.ResumeTiming();
        }
        const long before = bench::allocations();
        rig->engine->frame(kFrame_s);
        allocations += bench::allocations() - before;
        ++frames;
        ++inCount;
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(frames);
}
BENCHMARK(BM_SummaryCountingFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
BENCHMARK_MAIN();
