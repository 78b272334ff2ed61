/*
 * Judges a submitted score by replaying its record and comparing the outcome. The checks run in
 * order, and the first that fails gives the reason: the record reads, the match ends, the score
 * text matches, the tallies agree.
 */
#include "tournament/server/Verifier.h"

#include <exception>
#include <nlohmann/json.hpp>

#include "app/commands/SimulateCommand.h"
#include "app/commands/VerifyCommand.h"
#include "app/replay/RecordTallies.h"
#include "record/MatchRecordFile.h"

namespace tournament {

TournamentStore::Verdict verifySubmission(const std::string& recordText,
                                          const std::string& scoreText) {
    TournamentStore::Verdict verdict;
    game::MatchRecord record;
    try {
        // A record that cannot be read is a final disagreement, not a failed attempt: replayed and
        // points stay empty and the entry is not retried.
        record = game::MatchRecordFile::read(recordText, "the submitted record");
    } catch (const std::exception& e) {
        verdict.reason = e.what();
        return verdict;
    }
    const nlohmann::ordered_json result = game::simulateMatch({.replay = &record});
    verdict.replayed = game::replayedScoreText(result);
    verdict.points = result["finalscore"].get<std::int64_t>();
    if (!result["ended"].get<bool>()) {
        verdict.reason = "the replay never reached the end of the match";
    } else if (verdict.replayed != scoreText) {
        // Scores are compared as text, so "0500" would not match "500".
        verdict.reason = "the replay scored " + verdict.replayed + ", not " + scoreText;
    } else {
        const auto disagree = game::differences(record, result);
        // The one path that sets agrees; all others leave it false.
        if (disagree.empty()) {
            verdict.agrees = true;
            return verdict;
        }
        verdict.reason = "the replay disagrees with the record:";
        for (const game::TallyDifference& d : disagree)
            verdict.reason += " " + d.name + " recorded " + std::to_string(d.recorded) +
                              ", replayed " + std::to_string(d.replayed) + ";";
    }
    return verdict;
}

}  // namespace tournament
