// One engine frame of a match-like scene with one card, in a stretch where no ball is called and no
// score pop-up is made: the card recounts its daubs and its 25 cells copy the free-daub flag.
// BM_CardFrame has the card with the score manager, the meter and the board; BM_CardAndFullTube
// adds the ball tube holding six balls. Reports time and heap allocations per frame (goal: none).
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "FrameBench.h"
#include "card/BingoCardView.h"
#include "core/BingoBall.h"
#include "core/BingoBallGeneratedEventArgs.h"
#include "core/BingoCardsFactory.h"
#include "core/CoreGameObjectsLocator.h"
#include "platform/engine/Engine.h"
#include "scenes/BallTemplates.h"
#include "scenes/CardTemplates.h"
#include "support/CardScene.h"
#include "support/MatchScene.h"

namespace {

struct CardMatch {
    game::BingoBallsSource* source = nullptr;
    game::BingoCardView* card = nullptr;
};

CardMatch buildMatch(engine::Engine& engine, bool withTube) {
    engine::Scene& scene = engine.scene();
    game::CoreGameObjectsLocator::Default().CardsCollection().ClearCollection();
    CardMatch match;
    match.source = &matchscene::addBallsSource(scene);
    matchscene::addBoard(scene);
    matchscene::addScoreScene(scene);
    cardscene::addPowerups(scene);
    engine::SceneObject& ui = matchscene::canvas(scene, "MatchCanvas");
    if (withTube) game::buildBingoBallsTube(scene, ui);
    game::CardsArea area = game::BuildCardsArea(scene, ui);
    area.factory.CreateAndLayout(game::BingoCardsLayout::SingleCard);
    game::CoreGameObjectsLocator::Default().CardsCollection().EnableAllCards();
    match.card = area.cardpanel.child(0)->get<game::BingoCardView>();
    return match;
}

void fillTube(engine::Engine& engine, game::BingoBallsSource& source) {
    for (int k = 0; k < 6; ++k) {
        source.BingoBallGenerated().raise(source, game::BingoBallGeneratedEventArgs(game::BingoBall(
                                                      game::BingoLetter::G, 46 + k)));
        for (int i = 0; i < 180; ++i)
            engine.frame(1.0 / 60);  // one ball interval
    }
}

void measure(benchmark::State& state, engine::Engine& engine, const CardMatch& match) {
    for (int i = 0; i < 600; ++i)
        engine.frame(1.0 / 60);  // countdowns and pops are over
    bench::measureFrames(state, engine);
    state.counters["daubbed"] = match.card->DaubbedCount();
    state.counters["objects"] = static_cast<double>(engine.scene().objectCount());
}

void BM_CardFrame(benchmark::State& state) {
    engine::Engine engine;
    const CardMatch match = buildMatch(engine, false);
    measure(state, engine, match);
    game::CoreGameObjectsLocator::Default().CardsCollection().ClearCollection();
}
BENCHMARK(BM_CardFrame)->Unit(benchmark::kMicrosecond);

void BM_CardAndFullTube(benchmark::State& state) {
    engine::Engine engine;
    const CardMatch match = buildMatch(engine, true);
    fillTube(engine, *match.source);
    measure(state, engine, match);
    game::CoreGameObjectsLocator::Default().CardsCollection().ClearCollection();
}
BENCHMARK(BM_CardAndFullTube)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
