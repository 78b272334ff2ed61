/*
 * Maps each (seed, bot) pair to one item number for runWorkerBatch, which plays the items in
 * workers and returns the results in item order. ScoreSummary separately gathers such results by
 * bot name and turns them into score statistics.
 */
#include "app/batch/SeedBatch.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "app/batch/BatchProgress.h"
#include "app/batch/WorkerBatch.h"
#include "app/commands/SimulateCommand.h"

namespace game {

int runSeedBatch(const SeedBatchOptions& options,
                 const std::function<void(const nlohmann::ordered_json&)>& onResult,
                 std::ostream& err) {
    const std::uint64_t bots = options.bots.size();
    // The bot varies fastest: with seeds from 5 and two bots, items 0 and 1 are seed 5, items 2
    // and 3 seed 6. With no bots there are no items, so this division is never reached.
    const auto seedOf = [&](std::uint64_t i) { return options.seeds.first + i / bots; };
    return runWorkerBatch(
        {.items = options.seeds.size() * bots,
         // One device plays its matches one after another.
         .jobs = options.prefsFile.empty() ? options.jobs : 1,
         .command = "quillmere simulate",
         .play =
             [&](std::uint64_t i) {
                 return simulateMatch({.seed = seedOf(i),
                                       .difficulty = options.difficulty,
                                       .bot = options.bots[i % bots],
                                       .prefsFile = options.prefsFile,
                                       .practice = options.practice,
                                       .submitFailures = options.submitFailures});
             },
         .describe = [&](std::uint64_t i) { return "seed " + std::to_string(seedOf(i)); },
         .progress = BatchProgress::terminalStderr(err)},
        onResult, err);
}

void ScoreSummary::add(const nlohmann::ordered_json& result) {
    const std::string name = result.value("bot", "");
    auto it =
        std::find_if(bots_.begin(), bots_.end(), [&](const Bot& b) { return b.name == name; });
    // Bots keep the order in which they first appear, and json() lists them so.
    if (it == bots_.end()) it = bots_.insert(bots_.end(), Bot{name, {}, 0});
    it->scores.push_back(result.value("score", std::int64_t{0}));
    if (result.value("claims_good", 0) == 0) ++it->noGoodClaim;
}

nlohmann::ordered_json ScoreSummary::json() const {
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    for (const Bot& bot : bots_) {
        std::vector<std::int64_t> s = bot.scores;
        // Sorts a copy, so json() can be called between add() calls. It is never empty, because
        // add() stores a score as soon as it creates a bot.
        std::sort(s.begin(), s.end());
        // Quartiles by linear interpolation between the closest ranks.
        auto quantile = [&s](double q) {
            // For 10, 20, 30, 40 and q = 0.25, `at` is 0.75: a quarter of 10 plus three quarters
            // of 20 gives 17.5.
            const double at = q * static_cast<double>(s.size() - 1);
            const auto below = static_cast<std::size_t>(at);
            // Capped at the last index, so a single score is its own quartile.
            const std::size_t above = std::min(below + 1, s.size() - 1);
            const double part = at - static_cast<double>(below);
            return static_cast<double>(s[below]) * (1 - part) +
                   static_cast<double>(s[above]) * part;
        };
        nlohmann::ordered_json b;
        b["matches"] = s.size();
        b["min"] = s.front();
        b["q1"] = quantile(0.25);
        b["median"] = quantile(0.5);
        b["q3"] = quantile(0.75);
        b["max"] = s.back();
        // A share from 0 to 1, not a count.
        b["no_good_claim"] = static_cast<double>(bot.noGoodClaim) / static_cast<double>(s.size());
        out[bot.name] = std::move(b);
    }
    return out;
}

}  // namespace game
