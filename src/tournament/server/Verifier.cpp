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
    quill::MatchRecord record;
    try {
        record = quill::MatchRecordFile::read(recordText, "the submitted record");
    } catch (const std::exception& e) {
        verdict.reason = e.what();
        return verdict;
    }
    const nlohmann::ordered_json result = quill::simulateMatch({.replay = &record});
    verdict.replayed = quill::replayedScoreText(result);
    verdict.points = result["finalscore"].get<std::int64_t>();
    if (!result["ended"].get<bool>()) {
        verdict.reason = "the replay never reached the end of the match";
    } else if (verdict.replayed != scoreText) {
        verdict.reason = "the replay scored " + verdict.replayed + ", not " + scoreText;
    } else {
        const auto disagree = quill::differences(record, result);
        if (disagree.empty()) {
            verdict.agrees = true;
            return verdict;
        }
        verdict.reason = "the replay disagrees with the record:";
        for (const quill::TallyDifference& d : disagree)
            verdict.reason += " " + d.name + " recorded " + std::to_string(d.recorded) +
                              ", replayed " + std::to_string(d.replayed) + ";";
    }
    return verdict;
}

}  // namespace tournament
