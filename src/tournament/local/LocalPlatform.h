#pragma once
// The desktop stand-in for the tournament platform. Each match draws from a seeded stream the
// player can read back and replay; submits succeed (delivered on pump) unless told to fail or the
// ledger cannot store them. A match is a row of the platform's ledger from its first draw; every
// submission is written to it, and a match left unfinished is forfeited with the score it had.
// A score still refused when its player leaves stays in the ledger, pending, and is sent again
// when the platform next starts. The app supplies the lobby and the way back through hooks,
// which run inside the calls.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/MatchPlatform.h"
#include "platform/services/PendingCallbacks.h"
#include "tournament/local/DevicePlatform.h"
#include "tournament/local/Ledger.h"
#include "tournament/local/StreamGenerator.h"

namespace tournament {

struct SubmittedScore {
    std::string scoreText;
    // The seed of the match stream the score was played on; absent outside a match.
    std::optional<uint64_t> seed;
    engine::MatchInfo match;
};

// A match as the platform deals it: the seed stays hidden until the results reveal it beside the
// id; the commitment to both is shown before the match.
struct DealtMatch {
    uint64_t seed = 0;
    std::string id;          // "M-" and 16 hexadecimal digits
    std::string commitment;  // empty until the app gives the platform a committer
};
using SeedCommitter = std::function<std::string(uint64_t seed, const std::string& matchId)>;

// What became of a match's score, as the results screen tells it.
enum class ScoreFate {
    None,       // nothing submitted yet
    Accepted,   // the ledger holds it
    Refused,    // the last submission failed; the match is still open
    Pending,    // its player left while it was refused: kept, and sent again at the next start
    Unkept,     // its player left while it was refused and no ledger file could keep it
    Forfeited,  // left before any score was submitted
};

class LocalPlatform : public DevicePlatform {
  public:
    LocalPlatform();
    // Leaves the match still open, as when the window closes mid-match.
    ~LocalPlatform() override;

    // Starts a match stream from this seed, under a fresh match id; the same seed replays the
    // same draws.
    void beginMatch(uint64_t seed);
    // Starts the match dealt by dealNextMatch() (or a freshly dealt one) and returns its seed.
    uint64_t beginMatch();
    // Deals the next match's seed and id, once until that match begins, so its commitment can
    // be shown before it.
    const DealtMatch& dealNextMatch();
    // Deals this seed as the next match, under a fresh id (a match named on the command line).
    const DealtMatch& dealNextMatch(uint64_t seed);
    // The current (or last) match.
    const DealtMatch& dealtMatch() const { return dealt_; }
    // Makes commitments from now on (the game's SeedCommitment); without one they are empty.
    void setSeedCommitter(SeedCommitter committer) { committer_ = std::move(committer); }
    // Back to the general generator; returnToPlatform() also ends the match. A match still
    // playing is forfeited, and a score still refused is kept pending.
    void endMatch();
    bool inMatch() const { return match_.has_value(); }
    // The seed of the current (or last) match.
    uint64_t seed() const { return lastSeed_; }

    // Practice at difficulty 1 until changed.
    void setMatch(engine::MatchInfo match) { matchInfo_ = std::move(match); }

    // The lobby: without it launch() logs an error and opens nothing.
    void setOnResults(std::function<void(int32_t score)> hook) { onResults_ = std::move(hook); }
    // Lets the app keep scores beyond the in-memory ledger.
    void setOnScoreSubmitted(std::function<void(const SubmittedScore&)> hook) {
        onScoreSubmitted_ = std::move(hook);
    }

    const std::vector<SubmittedScore>& ledger() const { return ledger_; }
    // The platform's own ledger (in memory until given one with a file).
    void useLedger(Ledger ledger) { matchLedger_ = std::move(ledger); }
    const Ledger& matchLedger() const { return matchLedger_; }
    // Keeps the last match's record beside its ledger row; false (with a warning) when the
    // match has no row, as when no score was submitted, or the ledger could not store it.
    bool attachRecord(const std::string& record);
    // The next `count` submissions fail, as an unreachable platform would.
    void failNextSubmissions(int count) { failuresLeft_ = count; }
    // The score so far of the match in play, kept in its row so that a match left unfinished
    // (the window closed, the process killed) ends with the score it had.
    void matchScore(const std::string& scoreText);
    // For the start of a run: leaves the matches that runs now gone left unfinished, then sends
    // every pending score again. Returns how many were accepted.
    int settleEarlierRuns();
    ScoreFate scoreFate() const { return fate_; }
    // The reason of the last failed submission; empty after a success.
    const std::string& lastFailure() const { return lastFailure_; }

    engine::MatchInfo currentMatch() override;
    float randomValue() override;
    void submitScore(std::string scoreText, std::function<void()> onSuccess,
                     std::function<void(std::string reason)> onFailure) override;
    void endReplay() override;
    void displayResultsWithScore(int32_t score) override;
    void returnToPlatform() override;
    void pump() override { pending_.deliver(); }

  private:
    // Decides the submission's outcome (lastFailure_) and writes it to the match's row.
    void recordInLedger(const std::string& scoreText);
    // The current match's row, from its first draw (or its first submission).
    void openRow(const std::string& scoreText);
    std::int64_t addRow(const std::string& scoreText);
    // Consumes one of the failures asked for; empty when this submission may succeed.
    std::string nextFailure();
    DealtMatch deal(uint64_t seed) const;

    std::optional<StreamGenerator> match_;
    // Serves draws outside a match, so they never disturb a match stream.
    StreamGenerator general_;
    uint64_t lastSeed_ = 0;
    DealtMatch dealt_;
    std::optional<DealtMatch> next_;
    SeedCommitter committer_;
    engine::MatchInfo matchInfo_;
    std::function<void(int32_t)> onResults_;
    std::function<void(const SubmittedScore&)> onScoreSubmitted_;
    std::vector<SubmittedScore> ledger_;
    Ledger matchLedger_ = Ledger::inMemory();
    // The current (or last) match's row; tried once at its first draw.
    std::int64_t matchRow_ = 0;
    bool rowTried_ = false;
    ScoreFate fate_ = ScoreFate::None;
    std::string matchStartedAt_;
    int failuresLeft_ = 0;
    int failuresMade_ = 0;
    std::string lastFailure_;
    std::string lastScore_ = "0";  // the match's score as last told or submitted
    engine::PendingCallbacks pending_;
};

}  // namespace tournament
