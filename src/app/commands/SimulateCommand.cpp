/*
 * Plays one match headless, from a bot's live choices or from a record's input, and reports it as
 * a JSON object. simulateMatch prepares the match info and preferences, builds the match, attaches
 * its listeners before a frame is played, runs it, and then reads the totals from what the scene
 * and the listeners hold. A record, when one is wanted, is filled in stages: preferences before
 * the build, input during play, and the rest from the finished result. On the command line, run
 * chooses between a batch of seeds, an entry on a platform server and a single local match.
 */
#include "app/commands/SimulateCommand.h"

#include <CLI/CLI.hpp>

#include <cmath>
#include <exception>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <thread>

#include "app/SeedOption.h"
#include "app/batch/SeedBatch.h"
#include "app/bots/MatchBot.h"
#include "app/commands/PlatformSimulation.h"
#include "app/replay/HeadlessMatch.h"
#include "app/replay/PowerupRecorder.h"
#include "app/replay/RecordTallies.h"
#include "app/replay/SummaryDate.h"
#include "core/BingoBallsSource.h"
#include "core/BingoLetterCaster.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/services/Services.h"
#include "record/MatchPreferences.h"
#include "record/MatchRecordFile.h"
#include "record/ScoreTimeline.h"
#include "scoring/Scoremanager.h"
#include "scoring/powerups.h"
#include "summary/Scoresummury.h"
#include "tournament/local/LocalPlatform.h"

namespace game {
namespace {

// Well past the longest match (start sequence, 120 s of clock, time bonuses, the summary).
constexpr long kMaxFrames = 60L * 60 * 10;

// What the summary left: every submission in order, the bests and the ad.
void addEndOfMatch(nlohmann::ordered_json& out, HeadlessMatch& match) {
    nlohmann::ordered_json submitted = nlohmann::ordered_json::array();
    for (const CountingPlatform::Submission& s : match.platform().submissions())
        submitted.push_back({{"score", s.scoreText}, {"outcome", s.outcome}});
    out["submitted"] = std::move(submitted);
    // Null when the scene holds no summary at the end; the bests then read 0 and both flags false.
    const Scoresummury* summary = match.engine().scene().findObjectOfType<Scoresummury>();
    out["best_today"] = summary ? summary->bestScoreToday : 0;
    out["best_alltime"] = summary ? summary->bestScoreAllTime : 0;
    out["new_best_today"] = summary && summary->newtoday && summary->newtoday->activeSelf();
    out["new_best_alltime"] = summary && summary->newalltime && summary->newalltime->activeSelf();
    out["ad_shown"] = match.engine().services().ads->showsStarted() > 0;
}

// The difficulty as simulate prints it: a whole number when the parameter is one.
nlohmann::ordered_json recordedDifficulty(const engine::MatchInfo& info) {
    const auto it = info.gameParams.find("difficult");
    // A match without the parameter is printed as difficulty 0.
    if (it == info.gameParams.end()) return 0;
    try {
        std::size_t used = 0;
        const int value = std::stoi(it->second, &used);
        // stoi stops at the first character that is no digit: "2" uses 1 of 1 characters and
        // prints as the number 2, while "2x" uses 1 of 2 and falls through to be printed as text.
        // Text that stoi cannot convert, or a value outside int, throws and ends up there too.
        if (used == it->second.size()) return value;
    } catch (const std::exception&) {
    }
    return it->second;
}

// "bot careful" plays as "careful"; a person as "player".
std::string playerName(const MatchRecord& record) {
    constexpr std::string_view kBot = "bot ";
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test; "bot careful" loses its first 4 characters.
    if (record.player.rfind(kBot, 0) == 0) return record.player.substr(kBot.size());
    return record.player;
}

}  // namespace

nlohmann::ordered_json simulateMatch(const SimulateOptions& options, MatchRecord* record) {
    const MatchRecord* replay = options.replay;
    // A ledger on disk keeps every match's record beside its row, so `verify` can replay it.
    MatchRecord forLedger;
    // A record passed by the caller is used as it is. The fallback is declared ahead of the match,
    // so it is destroyed after it and its address stays good for the callback and the input
    // recording below.
    if (record == nullptr && !options.prefsFile.empty() && !replay) record = &forLedger;
    const auto profile = BotProfile::named(options.bot);
    // A replay needs no bot, so an unknown name is an error only without one. The dereference of
    // the profile further down relies on this check.
    if (!profile && !replay) throw std::invalid_argument("no bot named " + options.bot);

    MatchStream stream{.seed = replay ? replay->seed : options.seed};
    engine::MatchInfo info;
    info.isCash = !options.practice;
    info.gameParams["difficult"] = std::to_string(options.difficulty);
    HeadlessSettings settings{.submitFailures = options.submitFailures};
    if (!options.prefsFile.empty()) settings.prefsFile = options.prefsFile;
    // Replaces the whole info, paid entry and difficulty included, so it has to follow the
    // assignments from the options.
    if (replay) info = replay->match;
    // The preferences as the match finds them: put back from the record, or kept in it.
    settings.beforeBuild = [replay, record](engine::Engine& engine) {
        // Loading comes before the snapshot, so a match that is both replayed and recorded keeps
        // the restored preferences, not those the engine had before.
        if (replay) MatchPreferences::load(replay->preferences, engine.prefs());
        if (record) record->preferences = MatchPreferences::snapshot(engine.prefs());
    };
    settings.houseAds = replay && replay->ads == MatchRecord::Ads::House;
    if (replay) settings.matchTime_s = replay->matchTime_s;
    settings.platform = options.platform;
    HeadlessMatch match(stream, info, settings);
    engine::Scene& scene = match.engine().scene();
    // Shared because the witness is given the pointer now, while the text is read only after play,
    // when it goes into the record.
    const auto summaryDate = std::make_shared<std::string>();
    if (replay) SummaryDate::replay(scene, replay->summaryDate);
    if (record) SummaryDate::witness(scene, summaryDate);

    nlohmann::ordered_json calls = nlohmann::ordered_json::array();
    if (auto* source = scene.findObjectOfType<BingoBallsSource>()) {
        // Subscribed before play, so the balls called from the first frame on are counted. Each
        // entry is a pair of letter and number.
        source->BingoBallGenerated().subscribe(&calls, [&calls](
                                                           IBingoBallsSource&,
                                                           const BingoBallGeneratedEventArgs& e) {
            const BingoBall& ball = e.Ball();
            calls.push_back({BingoLetterCaster::BingoLetterToString(ball.Letter()), ball.Number()});
        });
    }
    std::optional<PowerupRecorder> offers;
    // The callback lets the recorder ask how many balls have been called at the moment it needs
    // the number. Without a meter there are no offers to follow, and the output gets an empty
    // array.
    if (powerups* meter = powerups::instance.get())
        offers.emplace(scene, *meter, [&calls] { return calls.size(); });
    // The match scene keeps its own timeline for the summary's chart.
    const ScoreTimeline* kept = scene.findObjectOfType<ScoreTimeline>();
    // When the scene has no timeline one is added here, before play, so the reference is valid and
    // the bad claims and points below can be read from it in either case.
    const ScoreTimeline& timeline =
        kept != nullptr ? *kept : scene.create({.name = "ScoreTimeline"}).add<ScoreTimeline>();
    MatchBot* bot = nullptr;
    if (!replay) {
        // Left null in a replay. Below, a null bot therefore means that replay is set and can be
        // dereferenced.
        bot = &scene.create({.name = "MatchBot"}).add<MatchBot>();
        bot->profile = *profile;
        // The bot's seed follows from the match's, so the same seed repeats the same play, yet the
        // two differ because the XOR constant is not zero.
        bot->seed(options.seed ^ 0xB0B5EEDULL);
    }
    if (record) {
        // Room for the longest run is set aside before recording starts: 60 * 60 * 10 is 36000
        // frames.
        record->input.reserve(kMaxFrames, 256);
        match.engine().recordInto(&record->input);
    }

    const bool ended = replay ? match.playTape(replay->input) : match.playToEnd(kMaxFrames);
    // Recording is detached as soon as play is over, so the engine no longer holds the address of
    // the record's input while the record is completed.
    match.engine().recordInto(nullptr);
    const Scoremanager* score = Scoremanager::instance.get();
    // A replay has no bot: what the player did comes from the record.
    auto player = [&](const char* name, int botCount) -> std::int64_t {
        // A tally the record does not hold counts as 0. Callers still test the bot themselves,
        // because the argument is evaluated before this function can ignore it.
        return bot ? botCount : replay->tally(name).value_or(0);
    };

    nlohmann::ordered_json out;
    out["seed"] = stream.seed.value_or(0);
    out["difficulty"] =
        replay ? recordedDifficulty(info) : nlohmann::ordered_json(options.difficulty);
    out["bot"] = replay ? playerName(*replay) : options.bot;
    out["ended"] = ended;
    // The score's singleton may be gone or never made; the totals are then 0.
    out["score"] = score ? score->score() : 0;
    out["finalscore"] = score ? score->finalscore : 0;
    out["gamescore"] = score ? score->gamescore : 0;
    out["bingoscore"] = score ? score->bingoscore : 0;
    out["penalties"] = score ? score->penalties : 0;
    out["balls_called"] = calls.size();
    // Judged bad, whether or not the score could take the penalty; the game's own count.
    const int badClaims = timeline.count(ScoreTimeline::Kind::BadClaim);
    out["claims_good"] = player("claims_good", bot ? bot->goodClaims() : 0);
    out["claims_bad"] = badClaims;
    // What is neither good nor bad: 5 claims with 3 good and 1 bad leave 1 void. The bad ones come
    // from the timeline, not from the bot.
    out["claims_void"] =
        player("claims_void", bot ? bot->claims() - bot->goodClaims() - badClaims : 0);
    out["taps"] = player("taps", bot ? bot->taps() : 0);
    out["wrong_taps"] = player("wrong_taps", bot ? bot->wrongTaps() : 0);
    out["frames"] = match.framesRun();
    out["powerups"] = offers ? offers->toJson() : nlohmann::ordered_json::array();
    // Moved only now, since the ball count above reads its size and so does the callback held by
    // the powerup recorder.
    out["calls"] = std::move(calls);
    addEndOfMatch(out, match);
    // [seconds, score after, change, kind] for each change of the score.
    nlohmann::ordered_json points = nlohmann::ordered_json::array();
    // Times are rounded to the millisecond: 12.34567 s becomes 12345.67, then 12346, and is
    // printed as 12.346.
    for (const ScoreTimeline::Point& p : timeline.points())
        points.push_back(
            {std::round(p.time_s * 1000) / 1000, p.score, p.change, ScoreTimeline::name(p.kind)});
    out["timeline"] = std::move(points);
    if (record) {
        // Null when the match was played on another platform, such as a server's adapter; there is
        // then no local ledger row to attach the record to.
        auto* local = dynamic_cast<tournament::LocalPlatform*>(&match.platform().inner());
        // The id the platform dealt (a server's, or the local one's, as in the ledger's row:
        // its commitment is the row's too).
        record->matchId = !options.matchId.empty() ? options.matchId
                          : local != nullptr       ? local->dealtMatch().id
                                                   : "sim-" + std::to_string(options.seed);
        record->seed = options.seed;
        record->match = info;
        record->player = "bot " + options.bot;
        record->summaryDate = *summaryDate;
        record->matchTime_s = settings.matchTime_s;
        // Taken from the result object, so it has to come after the counts have been put there.
        record->tallies = talliesOf(out);
        // Last, because it writes the record out as text: a field set after this would be missing
        // from the ledger's copy.
        if (local) local->attachRecord(MatchRecordFile::write(*record));
    }
    return out;
}

// The parser keeps references to this object's members and the callback keeps its address, so the
// command must stay in place until parsing is done.
CLI::App& SimulateCommand::addTo(CLI::App& parser) {
    CLI::App& command =
        *parser.add_subcommand("simulate", "Play one whole match headless with a bot");
    command.footer(
        "Exit codes: 0 done; 1 a match never ended or a worker failed; 2 bad options; 130 or "
        "143 a batch stopped by SIGINT or SIGTERM.");
    SimulateOptions& o = options_;
    auto* seed = addSeedOption(command, o.seed, "The local platform's match seed");
    auto* seeds = command.add_option("--seeds", seeds_,
                                     "A-B: one match per seed from A to B, as JSON lines in seed "
                                     "order");
    seed->excludes(seeds);
    // Kept so that run can tell a seed that was not given from one given as 0.
    seedOption_ = seed;
    command
        .add_option("--jobs", jobs_,
                    "With --seeds: worker processes (default: every core; with --prefs, one)")
        ->check(CLI::Range(1, 4096));
    command.add_option("--shard", shard_, "With --seeds: K/N, only the K-th of N equal slices");
    command.add_flag("--summary", summary_,
                     "With --seeds: print each bot's score distribution instead (every bot "
                     "unless --bot is given)");
    command.add_option("--difficulty", o.difficulty, "The match's difficulty, 0 to 3")
        ->check(CLI::Range(0, 3));
    command
        .add_option_function<std::string>(
            "--bot",
            [this](const std::string& bot) {
                // A callback instead of a plain binding, because the batch summary must know
                // whether the bot was named or is just the default.
                options_.bot = bot;
                botGiven_ = true;
            },
            "How the bot plays")
        ->check(CLI::IsMember({"careful", "fast", "sloppy"}));
    command.add_option("--prefs", o.prefsFile,
                       "Keep the stored preferences (and the platform's ledger beside them) in "
                       "this file, so bests and counters carry over between runs (with --seeds, "
                       "from one match to the next, in seed order)");
    command.add_flag("--practice", o.practice, "A practice match (otherwise paid entry)");
    command
        .add_option("--submit-failures", o.submitFailures,
                    "The platform fails this many score submissions first")
        ->check(CLI::NonNegativeNumber);
    command.add_option("--record", recordFile_, "Also write the match record to this file");
    auto* platform = command.add_option(
        "--platform", platformUrl_,
        "Play an entry of a platform server's tournament (http://host:port) and submit it");
    command.add_option("--tournament", tournamentId_, "With --platform: the tournament to enter");
    command.add_option("--token-file", tokenFile_,
                       "With --platform: the player's token, kept in this file (a new player "
                       "registers when it is absent)");
    platform->excludes(seeds);
    return command;
}

// Checks what a batch cannot combine, fills SeedBatchOptions and lets runSeedBatch play. Bad
// options return 2 before any match starts.
int SimulateCommand::runBatch(std::ostream& out, std::ostream& err) const {
    SeedBatchOptions batch;
    try {
        batch.seeds = parseSeedRange(seeds_);
        if (!shard_.empty()) {
            const auto slice = sliceOf(batch.seeds, parseShard(shard_));
            if (!slice) return 0;  // more shards than seeds: this one has none
            // Narrowed before the size check below, so a range too large as a whole can still be
            // played shard by shard.
            batch.seeds = *slice;
        }
    } catch (const std::invalid_argument& e) {
        err << "quillmere simulate: " << e.what() << '\n';
        return 2;
    }
    if (!recordFile_.empty()) {
        err << "quillmere simulate: --record takes one match (--seed), not --seeds\n";
        return 2;
    }
    // Each match starts from what the one before left in the file, so they cannot be shared out.
    if (!options_.prefsFile.empty() && jobs_ > 1) {
        err << "quillmere simulate: with --prefs a batch is one device's matches, one after "
               "another: --jobs 1\n";
        return 2;
    }
    // A trillion matches would take centuries; refusing keeps the counts far from overflow.
    if (batch.seeds.size() > (std::uint64_t{1} << 40)) {
        err << "quillmere simulate: " << batch.seeds.size()
            << " seeds are more than a batch can play; split the range with --shard\n";
        return 2;
    }
    batch.difficulty = options_.difficulty;
    batch.practice = options_.practice;
    batch.submitFailures = options_.submitFailures;
    batch.prefsFile = options_.prefsFile;
    // Only a summary without --bot covers the three bots. Lines of single matches, or a summary
    // with a named bot, use the one in the options, which is careful by default.
    if (summary_ && !botGiven_) batch.bots = {"careful", "fast", "sloppy"};
    if (!summary_ || botGiven_) batch.bots = {options_.bot};
    // hardware_concurrency may return 0 when the count is unknown; max turns that into one worker.
    batch.jobs =
        jobs_ > 0 ? jobs_ : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));

    bool allEnded = true;
    ScoreSummary summary;
    const int code = runSeedBatch(
        batch,
        [&](const nlohmann::ordered_json& result) {
            // A result without the key counts as a match that never ended.
            if (!result.value("ended", false)) allEnded = false;
            if (summary_) {
                summary.add(result);
            } else {
                out << result.dump() << '\n';
            }
        },
        err);
    // A failed or stopped batch returns its own code, and no summary is printed from the part that
    // was played.
    if (code != 0) return code;
    if (summary_) out << summary.json().dump() << '\n';
    return allEnded ? 0 : 1;
}

int SimulateCommand::run(std::ostream& out, std::ostream& err) const {
    // Seeds come first: with a range given, the checks for a single match below are not reached.
    if (!seeds_.empty()) return runBatch(out, err);
    // Any one of the three leads in here, so a token file or a tournament without a URL is
    // reported and not silently ignored.
    if (!platformUrl_.empty() || !tournamentId_.empty() || !tokenFile_.empty()) {
        if (platformUrl_.empty() || tournamentId_.empty()) {
            err << "quillmere simulate: --platform URL and --tournament ID go together\n";
            return 2;
        }
        if (seedOption_ != nullptr && seedOption_->count() > 0) {
            err << "quillmere simulate: the platform deals the seed; --seed goes without "
                   "--platform\n";
            return 2;
        }
        return simulateOnPlatform({.match = options_,
                                   .url = platformUrl_,
                                   .tournamentId = tournamentId_,
                                   .tokenFile = tokenFile_,
                                   .recordFile = recordFile_},
                                  out, err);
    }
    if (seedOption_ != nullptr && seedOption_->count() == 0) {
        err << "quillmere simulate: give --seed S (one match) or --seeds A-B (a batch)\n";
        return 2;
    }
    // The parser accepts no job count below 1, so a value above 0 means that --jobs was given.
    if (!shard_.empty() || jobs_ > 0 || summary_) {
        err << "quillmere simulate: --jobs, --shard and --summary go with --seeds\n";
        return 2;
    }
    try {
        MatchRecord record;
        // Null asks for no record back; with a preferences file simulateMatch still makes one of
        // its own for the ledger.
        const nlohmann::ordered_json result =
            simulateMatch(options_, recordFile_.empty() ? nullptr : &record);
        // Saved before the result is printed: if saving throws, the output stays empty and the
        // exit code is 1.
        if (!recordFile_.empty()) MatchRecordFile::save(record, recordFile_);
        out << result.dump() << '\n';
        return result["ended"].get<bool>() ? 0 : 1;
    } catch (const std::exception& e) {
        err << "quillmere simulate: " << e.what() << '\n';
        return 1;
    }
}

}  // namespace game
