/*
 * Plays one match without a window, with a bot at the controls, and reports it as JSON.
 * simulateMatch builds the match from the options, attaches its listeners and the bot, runs the
 * frames, and then collects the results from the score, the bot, the recorder and the summary. The
 * listeners must be attached before the match is played, and the results read while it still
 * exists. The command prints that JSON, and runSeedBatch calls the same function in its workers.
 */
#include "app/SimulateCommand.h"

#include <CLI/CLI.hpp>

#include <exception>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>

#include "app/HeadlessMatch.h"
#include "app/MatchBot.h"
#include "app/PowerupRecorder.h"
#include "app/SeedOption.h"
#include "core/BingoBallsSource.h"
#include "core/BingoLetterCaster.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/services/LocalPlatform.h"
#include "platform/services/Services.h"
#include "scoring/Scoremanager.h"
#include "scoring/powerups.h"
#include "summary/Scoresummury.h"

namespace quill {
namespace {

// Well past the longest match (start sequence, 120 s of clock, time bonuses, the summary).
constexpr long kMaxFrames = 60L * 60 * 10;

// What the summary left: every submission in order, the bests and the ad.
void addEndOfMatch(nlohmann::ordered_json& out, HeadlessMatch& match) {
    // The submissions come from the counting platform, the bests from the summary object in the
    // scene. If the match stopped before a summary existed, the bests are 0 and the flags false,
    // so the keys are still present.
    nlohmann::ordered_json submitted = nlohmann::ordered_json::array();
    for (const CountingPlatform::Submission& s : match.platform().submissions())
        submitted.push_back({{"score", s.scoreText}, {"outcome", s.outcome}});
    out["submitted"] = std::move(submitted);
    const Scoresummury* summary = match.engine().scene().findObjectOfType<Scoresummury>();
    out["best_today"] = summary ? summary->bestScoreToday : 0;
    out["best_alltime"] = summary ? summary->bestScoreAllTime : 0;
    out["new_best_today"] = summary && summary->newtoday && summary->newtoday->activeSelf();
    out["new_best_alltime"] = summary && summary->newalltime && summary->newalltime->activeSelf();
    // Counts shows that were started, so true does not say that an ad ran to its end.
    out["ad_shown"] = match.engine().services().ads->showsStarted() > 0;
}

}  // namespace

nlohmann::ordered_json simulateMatch(const SimulateOptions& options) {
    const auto profile = BotProfile::named(options.bot);
    // An unknown name is refused before a match is built. Callers other than the command line need
    // this, as they do not pass through the parser's check.
    if (!profile) throw std::invalid_argument("no bot named " + options.bot);

    MatchStream stream{.seed = options.seed};
    qm::MatchInfo info;
    info.isCash = !options.practice;
    info.gameParams["difficult"] = std::to_string(options.difficulty);
    HeadlessSettings settings{.submitFailures = options.submitFailures};
    // Left unset when no file is named, so an empty path is not mistaken for a file.
    if (!options.prefsFile.empty()) settings.prefsFile = options.prefsFile;
    HeadlessMatch match(stream, info, settings);
    qm::Scene& scene = match.engine().scene();

    nlohmann::ordered_json calls = nlohmann::ordered_json::array();
    if (auto* source = scene.findObjectOfType<BingoBallsSource>()) {
        // Subscribed before play begins, so the list grows in calling order as letter and number
        // pairs.
        source->BingoBallGenerated().subscribe(&calls, [&calls](
                                                           IBingoBallsSource&,
                                                           const BingoBallGeneratedEventArgs& e) {
            const BingoBall& ball = e.Ball();
            calls.push_back({BingoLetterCaster::BingoLetterToString(ball.Letter()), ball.Number()});
        });
    }
    std::optional<PowerupRecorder> offers;
    // The recorder gets a function instead of a number, so it can ask how many balls have been
    // called at the moment it needs to know. Without a meter in the scene there is no recorder,
    // and "powerups" becomes an empty array.
    if (powerups* meter = powerups::instance.get())
        offers.emplace(scene, *meter, [&calls] { return calls.size(); });
    MatchBot& bot = scene.create({.name = "MatchBot"}).add<MatchBot>();
    bot.profile = *profile;
    // The bot's seed follows from the match seed, so the same options repeat the same play. The
    // xor with a nonzero constant makes it differ from the seed the match itself uses.
    bot.seed(options.seed ^ 0xB0B5EEDULL);

    // The limit works out to 36,000 frames and keeps a match that never finishes from running
    // forever; the result says in "ended" whether the end was reached.
    const bool ended = match.playToEnd(kMaxFrames);
    const Scoremanager* score = Scoremanager::instance.get();

    nlohmann::ordered_json out;
    out["seed"] = options.seed;
    out["difficulty"] = options.difficulty;
    out["bot"] = options.bot;
    out["ended"] = ended;
    out["score"] = score ? score->score() : 0;
    out["finalscore"] = score ? score->finalscore : 0;
    out["gamescore"] = score ? score->gamescore : 0;
    out["bingoscore"] = score ? score->bingoscore : 0;
    out["penalties"] = score ? score->penalties : 0;
    // The size has to be read before calls is moved into the output below, as a moved-from list no
    // longer holds the balls.
    out["balls_called"] = calls.size();
    out["claims_good"] = bot.goodClaims();
    out["claims_bad"] = bot.badClaims();
    out["taps"] = bot.taps();
    out["wrong_taps"] = bot.wrongTaps();
    out["frames"] = match.framesRun();
    out["powerups"] = offers ? offers->toJson() : nlohmann::ordered_json::array();
    out["calls"] = std::move(calls);
    addEndOfMatch(out, match);
    return out;
}

CLI::App& SimulateCommand::addTo(CLI::App& parser) {
    CLI::App& command =
        *parser.add_subcommand("simulate", "Play one whole match headless with a bot");
    SimulateOptions& o = options_;
    // The seed is the one required option; the others keep the defaults in SimulateOptions when
    // left out.
    addSeedOption(command, o.seed, "The local platform's match seed")->required();
    command.add_option("--difficulty", o.difficulty, "The match's difficulty, 0 to 3")
        ->check(CLI::Range(0, 3));
    command.add_option("--bot", o.bot, "How the bot plays")
        ->check(CLI::IsMember({"careful", "fast", "sloppy"}));
    command.add_option("--prefs", o.prefsFile,
                       "Keep the stored preferences (and the platform's ledger beside them) in "
                       "this file, so bests and counters carry over between runs");
    command.add_flag("--practice", o.practice, "A practice match (otherwise paid entry)");
    command
        .add_option("--submit-failures", o.submitFailures,
                    "The platform fails this many score submissions first")
        ->check(CLI::NonNegativeNumber);
    return command;
}

int SimulateCommand::run(std::ostream& out, std::ostream& err) const {
    try {
        const nlohmann::ordered_json result = simulateMatch(options_);
        // Printed even when the match did not end, so an exit code of 1 can come with a complete
        // JSON line. When an exception is the cause, the message goes to err and no result is
        // printed.
        out << result.dump() << '\n';
        return result["ended"].get<bool>() ? 0 : 1;
    } catch (const std::exception& e) {
        err << "quillmere simulate: " << e.what() << '\n';
        return 1;
    }
}

}  // namespace quill
