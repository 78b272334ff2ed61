/*
 * Enters one bot in a platform server's tournament and plays its match without a window. The join
 * deals a seed, a difficulty, a practice flag and a match id, which replace those in the caller's
 * options; the match is then simulated into a record, and the record is what gets sent. Join and
 * send answer through callbacks, so settle() is called after each before its outcome is read. Once
 * the match has been simulated, its JSON goes to out even when the entry fails, and the reason
 * goes to err.
 */
#include "app/commands/PlatformSimulation.h"

#include <chrono>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <sstream>

#include "record/MatchRecordFile.h"
#include "tournament/client/DeviceToken.h"
#include "tournament/client/ServerPlatform.h"

namespace game {

int simulateOnPlatform(const PlatformSimulation& run, std::ostream& out, std::ostream& err) {
    const auto fail = [&err](const std::string& why) {
        err << "quillmere simulate: " << why << '\n';
        return 1;
    };
    std::shared_ptr<tournament::ServerPlatform> platform;
    // A token file that cannot be read, or a platform that cannot be set up from the options,
    // returns 2 here; failures told through fail return 1.
    try {
        const std::string token =
            run.tokenFile.empty() ? "" : tournament::readDeviceToken(run.tokenFile);
        platform =
            std::make_shared<tournament::ServerPlatform>(run.url, token, "bot " + run.match.bot);
    } catch (const std::exception& e) {
        err << "quillmere simulate: " << e.what() << '\n';
        return 2;
    }

    using Clock = std::chrono::steady_clock;
    const auto millisSince = [](Clock::time_point start) {
        return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    };
    std::optional<std::string> failure;
    const Clock::time_point joinStart = Clock::now();
    // The callback for a deal does nothing because the deal is read from platform->dealt() once
    // settle() returns; the other one keeps the reason for the message.
    platform->join(
        run.tournamentId, [](const tournament::DealtEntry&) {},
        [&failure](std::string reason) { failure = std::move(reason); });
    platform->settle();
    const double join_ms = millisSince(joinStart);
    if (!platform->dealt())
        return fail("cannot enter tournament " + run.tournamentId + ": " +
                    failure.value_or("no answer"));
    // Written before the match, so the next run with this file can join as the same player even if
    // the match or its submission fails.
    if (!run.tokenFile.empty()) {
        try {
            tournament::writeDeviceToken(run.tokenFile, platform->token());
        } catch (const std::exception& e) {
            return fail(e.what());
        }
    }
    const tournament::DealtEntry dealt = *platform->dealt();

    SimulateOptions options = run.match;
    options.seed = dealt.seed;
    options.difficulty = dealt.tournament.difficulty;
    options.practice = dealt.tournament.practice;
    options.matchId = dealt.entry.matchId;
    options.platform = platform;
    platform->beginMatch();
    MatchRecord record;
    nlohmann::ordered_json result;
    try {
        result = simulateMatch(options, &record);
    } catch (const std::exception& e) {
        return fail(e.what());
    }
    // Saved before anything is sent, so the file exists even when the match never ended or the
    // server refuses it.
    if (!run.recordFile.empty()) MatchRecordFile::save(record, run.recordFile);

    // Times are kept to a tenth of a millisecond: 12.3456 becomes 123.456, rounds to 123 and is
    // written as 12.3.
    nlohmann::ordered_json entry{{"tournament", dealt.tournament.id},
                                 {"match_id", dealt.entry.matchId},
                                 {"commitment", dealt.commitment},
                                 {"join_ms", std::round(join_ms * 10) / 10}};
    if (!result["ended"].get<bool>()) {
        entry["state"] = "playing";
        result["platform"] = std::move(entry);
        out << result.dump() << '\n';
        return fail("the match never ended; nothing was sent");
    }
    std::optional<tournament::Entry> sent;
    const Clock::time_point submitStart = Clock::now();
    platform->sendRecord(
        MatchRecordFile::write(record), [&sent](const tournament::Entry& e) { sent = e; },
        [&failure](std::string reason) { failure = std::move(reason); });
    platform->settle();
    entry["submit_ms"] = std::round(millisSince(submitStart) * 10) / 10;
    // Without an answer the entry still counts as being played; the JSON is printed first and the
    // failure follows.
    entry["state"] = sent ? std::string(tournament::nameOf(sent->state)) : "playing";
    result["platform"] = std::move(entry);
    out << result.dump() << '\n';
    if (!sent) return fail("the platform did not take the score: " + failure.value_or("no answer"));
    return 0;
}

}  // namespace game
