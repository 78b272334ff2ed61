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
#include "app/bots/MatchBot.h"
#include "app/commands/SimulateCommand.h"
#include "app/replay/HeadlessMatch.h"
#include "card/BingoCardView.h"
#include "card/CardNumberView.h"
#include "core/BingoBallsSource.h"
#include "core/CoreGameObjectsLocator.h"
#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/log/Log.h"
#include "platform/services/Haptics.h"
#include "platform/services/Services.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "scoring/Scoremanager.h"
#include "scoring/powerups.h"
#include "scoring/timereffect.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

namespace {

void BM_SimulatedMatch(benchmark::State& state) {
    engine::CaptureLog quiet;
    std::uint64_t seed = 1;
    long frames = 0, matches = 0;
    for (auto _ : state) {
        const auto result = game::simulateMatch({.seed = seed++});
        frames += result["frames"].get<long>();
        ++matches;
    }
    state.counters["frames_per_match"] = static_cast<double>(frames) / static_cast<double>(matches);
}
BENCHMARK(BM_SimulatedMatch)->Unit(benchmark::kMillisecond);

// One seed's match again and again: seed 1's careful bot fills the card (the heap's ending, the
// dearest kind of match), seed 6's plays until the clock runs out.
void BM_SimulatedMatchOfSeed(benchmark::State& state) {
    engine::CaptureLog quiet;
    const auto seed = static_cast<std::uint64_t>(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(game::simulateMatch({.seed = seed}));
}
BENCHMARK(BM_SimulatedMatchOfSeed)->ArgName("seed")->Arg(1)->Arg(6)->Unit(benchmark::kMillisecond);

void BM_MatchFrame(benchmark::State& state) {
    engine::CaptureLog quiet;
    game::HeadlessMatch match({.seed = 3});
    engine::Engine& engine = match.engine();
    engine::Scene& scene = engine.scene();
    bench::bringToSteadyPlay(match);

    bench::measureFrames(state, engine);
    state.counters["objects"] = static_cast<double>(scene.objectCount());
    state.counters["tweens"] = static_cast<double>(engine.tweens().running());
}
BENCHMARK(BM_MatchFrame)->Unit(benchmark::kMicrosecond);

// A match in steady play as BM_MatchFrame sets it up, the bot gone (after `botSeconds` of its 30 s
// of play; it starts the match at once) and the caller stopped.
struct SteadyMatch {
    engine::CaptureLog quiet;
    game::HeadlessMatch match{{.seed = 3}};
    engine::Engine& engine = match.engine();
    engine::Scene& scene = engine.scene();

    explicit SteadyMatch(bool keepCalling = false, int botSeconds = 30) {
        auto& bot = scene.create({.name = "MatchBot"}).add<game::MatchBot>();
        bot.profile = *game::BotProfile::named("fast");
        for (int i = 0; i < 60 * 30; ++i) {
            if (i == 60 * botSeconds) scene.destroy(bot.object());
            engine.frame(1.0 / 60);
        }
        if (botSeconds >= 30) scene.destroy(bot.object());
        if (!keepCalling) scene.findObjectOfType<game::BingoBallsSource>()->Stop();
        game::timereffect::instance->timeRemaining = 1e5f;
        for (int i = 0; i < 60 * 3; ++i)
            engine.frame(1.0 / 60);
        // The window keeps no record of its log lines and haptics: the test stand-ins' growing
        // lists are not the game's cost. (The sound record is emptied before each tap instead.)
        previousLog = engine::Log::setSink(&discard);
        const bool haptics = engine.services().haptics->enabled();
        engine.services().haptics = std::make_unique<engine::DesktopHaptics>();
        engine.services().haptics->setEnabled(haptics);
    }
    ~SteadyMatch() { engine::Log::setSink(previousLog); }
    SteadyMatch(const SteadyMatch&) = delete;
    SteadyMatch& operator=(const SteadyMatch&) = delete;

    struct DiscardLog : engine::LogSink {
        void write(engine::LogLevel, std::string_view) override {}
    } discard;
    engine::LogSink* previousLog = nullptr;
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
    const auto* card = m.scene.findObjectOfType<game::BingoCardView>();
    const engine::Vec2 spots[] = {
        {540, 1336}, card->cellAt(2, 2)->object().get<engine::RectTransform>()->worldCenter()};
    for (const engine::Vec2 at : spots) {  // the first tap of each kind may size what it reuses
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

// A tap's whole effect takes this long: the pop-up's rise, flight and fade (1.2 s), a wrong
// mark's shake, the meter's tween, a claim's daubs and panel.
constexpr int kTapEffectFrames = 60 * 3;

// Taps `at` and runs the tap's whole effect, once `reset` (not counted) has made the next tap
// do the same work. Two taps warm up first: the first of a kind may make what later ones reuse.
// Counts the allocations of the taps and their frames only. Time is per tap with its frames.
template <class Reset>
void tapsWithEffect(benchmark::State& state, SteadyMatch& m, engine::Vec2 at, Reset reset) {
    const auto tap = [&] {
        m.engine.input().click(at);
        for (int i = 0; i < kTapEffectFrames; ++i)
            m.engine.frame(1.0 / 60);
    };
    for (int i = 0; i < 2; ++i) {
        if (auto* sounds = m.engine.audio().recording()) sounds->clear();
        if (!reset()) return state.SkipWithError("nothing left to tap");
        tap();
    }
    long taps = 0, allocations = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (auto* sounds = m.engine.audio().recording()) sounds->clear();  // keeps its capacity
        const bool ready = reset();
        state.ResumeTiming();
        if (!ready) {
            state.SkipWithError("nothing left to tap");
            break;
        }
        const long before = bench::allocations();
        bench::tracing(true);
        tap();
        bench::tracing(false);
        allocations += bench::allocations() - before;
        ++taps;
    }
    report(state, allocations, taps);
}

engine::Vec2 centreOf(const engine::Component& c) {
    return c.object().get<engine::RectTransform>()->worldCenter();
}

// The first cell, row by row, whose number's being called or not is `called` (the free centre
// left out), and that is not marked when `unmarked`; null when there is none.
game::CardNumberView* findCell(SteadyMatch& m, bool called, bool unmarked) {
    const auto* card = m.scene.findObjectOfType<game::BingoCardView>();
    const auto& board = *game::CoreGameObjectsLocator::Default().GeneratedNumbersManager(m.scene);
    for (int r = 0; r < 5; ++r) {
        for (int c = 0; c < 5; ++c) {
            game::CardNumberView* cell = card->cellAt(r, c);
            if ((r == 2 && c == 2) || (unmarked && cell->_marked)) continue;
            if (board.CheckIfNumberWasGenerated(cell->_number) == called) return cell;
        }
    }
    return nullptr;
}

// A good mark: a called number's cell, unmarked again before each tap. Goal: no allocation.
void BM_GoodMark(benchmark::State& state) {
    SteadyMatch m;
    game::CardNumberView* cell = findCell(m, true, false);
    if (cell == nullptr) return state.SkipWithError("no called number on the card");
    tapsWithEffect(state, m, centreOf(*cell), [&] {
        cell->_marked = false;
        game::powerups::instance->SetStamina(0);  // the meter never fills: no power-up offer
        return true;
    });
}
BENCHMARK(BM_GoodMark)->Unit(benchmark::kMillisecond)->Iterations(20);

// A wrong mark: a cell whose number has not been called (a penalty pop-up, the shake, the meter
// emptied). Goal: no allocation.
void BM_WrongMark(benchmark::State& state) {
    SteadyMatch m;
    game::CardNumberView* cell = findCell(m, false, true);
    if (cell == nullptr) return state.SkipWithError("every number on the card was called");
    game::Scoremanager::instance->setScore(1'000'000);  // the penalty is always paid
    tapsWithEffect(state, m, centreOf(*cell), [] { return true; });
}
BENCHMARK(BM_WrongMark)->Unit(benchmark::kMillisecond)->Iterations(20);

// The card's thirteen lines as grid places: rows, columns, both diagonals, the corners.
std::vector<std::vector<std::pair<int, int>>> cardLines() {
    std::vector<std::vector<std::pair<int, int>>> lines(13);
    for (int k = 0; k < 5; ++k) {
        for (int i = 0; i < 5; ++i) {
            lines[k].push_back({k, i});
            lines[5 + k].push_back({i, k});
        }
        lines[10].push_back({k, k});
        lines[11].push_back({k, 4 - k});
    }
    lines[12] = {{0, 0}, {4, 4}, {0, 4}, {4, 0}};
    return lines;
}

// A good claim: a line marked (outside the count), then BINGO!. Each claim takes exactly
// one line, as the warm-up's did: a claim of more lines than any before it sizes the tween and
// routine pools anew, which is growth, not a claim's steady cost. One cell stays unmarked so the
// card never fills. Goal: no allocation.
void BM_Claim(benchmark::State& state) {
    SteadyMatch m(false, 2);  // a barely played card holds the most single-line claims
    auto* card = m.scene.findObjectOfType<game::BingoCardView>();
    int keepR = -1, keepC = -1;
    for (int r = 0; r < 5 && keepR < 0; ++r)
        for (int c = 0; c < 5 && keepR < 0; ++c)
            if (!card->cellAt(r, c)->_marked) keepR = r, keepC = c;
    if (keepR < 0) return state.SkipWithError("the card is full");
    const auto lines = cardLines();
    // How many unclaimed lines would qualify with line `candidate`'s cells marked too.
    const auto qualifyingWith = [&](const std::vector<std::pair<int, int>>& candidate) {
        int count = 0;
        for (const auto& line : lines) {
            game::BingoLine numbers;
            bool full = true;
            for (const auto& [r, c] : line) {
                const bool added = std::find(candidate.begin(), candidate.end(), std::pair{r, c}) !=
                                   candidate.end();
                full = full && (added || card->cellAt(r, c)->_marked);
                numbers.push_back(card->cellAt(r, c)->_number);
            }
            const auto& claimed = card->DaubbedLines();
            if (full && std::find(claimed.begin(), claimed.end(), numbers) == claimed.end())
                ++count;
        }
        return count;
    };
    const auto markLine = [&] {
        for (int next = 0; next < 13; ++next) {  // rows, columns, diagonals, corners
            const auto& line = lines[next];
            if (std::find(line.begin(), line.end(), std::pair{keepR, keepC}) != line.end())
                continue;
            if (qualifyingWith(line) != 1) continue;
            for (const auto& [r, c] : line) {
                if (!card->cellAt(r, c)->_marked) card->cellAt(r, c)->ForceMark();
            }
            m.engine.frame(1.0 / 60);  // the card finds the line qualifying
            return card->FullMarkedLines().size() == 1;
        }
        return false;
    };
    game::Scoremanager::instance->setScore(1'000'000);
    tapsWithEffect(state, m, centreOf(*card->_bingoButton), markLine);
}
BENCHMARK(BM_Claim)->Unit(benchmark::kMillisecond)->Iterations(5);

// A bad claim: BINGO! with no line to claim (a penalty, the shake, the toast). Goal: none.
void BM_BadClaim(benchmark::State& state) {
    SteadyMatch m;
    auto* card = m.scene.findObjectOfType<game::BingoCardView>();
    game::Scoremanager::instance->setScore(1'000'000);
    tapsWithEffect(state, m, centreOf(*card->_bingoButton),
                   [&] { return card->FullMarkedLines().empty(); });
}
BENCHMARK(BM_BadClaim)->Unit(benchmark::kMillisecond)->Iterations(20);

// A called ball: the draw, the announcement, the tube's new ball and its roll, the board's
// number, their tweens run to the end: the 3 s of frames from one ball to the next. Goal: no
// allocation after the first ball.
void BM_CalledBall(benchmark::State& state) {
    SteadyMatch m(true);
    const auto callOne = [&] {
        if (auto* sounds = m.engine.audio().recording()) sounds->clear();  // the stand-in's record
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
