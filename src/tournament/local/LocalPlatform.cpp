/*
 * Carries a match from its seed to a settled score, keeping one ledger row and one fate in step
 * with it. Beginning a match first ends the one before, then clears the row and the fate; the
 * first draw opens the new row, or the first submission if nothing was drawn. A submission is
 * decided and written at once, but its callback waits for the next pump. Leaving settles the fate,
 * while the row, seed and id stay until another match begins, so the results can still use them.
 */
#include "tournament/local/LocalPlatform.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <utility>

#include "platform/log/Log.h"
#include "tournament/local/RunIdentity.h"

namespace tournament {
namespace {

uint64_t freshSeed() {
    std::random_device device;
    // The first draw is widened before the shift, since shifting a 32-bit value by 32 is
    // undefined.
    const uint64_t entropy = (static_cast<uint64_t>(device()) << 32) | device();
    // The clock guards against a random_device that repeats itself on some platforms.
    const auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
    return entropy ^ static_cast<uint64_t>(ticks);
}

std::string freshMatchId() {
    // "M-", 16 digits and the terminator take 19 of these bytes; a draw of 42 gives
    // "M-000000000000002a". The draw is a separate one, so the id is not derived from the match's
    // seed.
    char text[24];
    std::snprintf(text, sizeof text, "M-%016llx", static_cast<unsigned long long>(freshSeed()));
    return text;
}

}  // namespace

LocalPlatform::LocalPlatform()
    : general_(freshSeed()), matchInfo_{.isCash = false, .gameParams = {{"difficult", "1"}}} {}

LocalPlatform::~LocalPlatform() {
    try {
        endMatch();
    } catch (...) {
        // Only allocation can throw here; the next start settles the row all the same.
    }
}

DealtMatch LocalPlatform::deal(uint64_t seed) const {
    DealtMatch match{.seed = seed, .id = freshMatchId()};
    if (committer_) match.commitment = committer_(seed, match.id);
    return match;
}

const DealtMatch& LocalPlatform::dealNextMatch() {
    if (!next_) next_ = deal(freshSeed());
    return *next_;
}

const DealtMatch& LocalPlatform::dealNextMatch(uint64_t seed) {
    next_ = deal(seed);
    return *next_;
}

void LocalPlatform::beginMatch(uint64_t seed) {
    // This must come before anything is reset: ending the old match still needs its row, fate and
    // last score.
    endMatch();
    match_.emplace(seed);
    lastSeed_ = seed;
    // A match dealt for this very seed keeps the id its commitment was made with.
    dealt_ = next_ && next_->seed == seed ? *next_ : deal(seed);
    // The dealt match is spent here, or dropped if its seed differs, so the next deal is new.
    // References returned by dealNextMatch() end with it.
    next_.reset();
    matchRow_ = 0;
    rowTried_ = false;
    fate_ = ScoreFate::None;
    matchStartedAt_ = utcTimestamp();
}

uint64_t LocalPlatform::beginMatch() {
    const uint64_t seed = dealNextMatch().seed;
    beginMatch(seed);
    return seed;
}

void LocalPlatform::endMatch() {
    if (!match_) return;
    match_.reset();
    // An accepted score has its final outcome in the row already, so leaving changes nothing.
    if (fate_ == ScoreFate::Accepted) return;
    if (matchRow_ != 0) matchLedger_.leave(matchRow_);
    if (fate_ == ScoreFate::None) {
        // A match that ends without a row, as when nothing was drawn, keeps the fate None: there
        // is nothing to forfeit.
        if (matchRow_ != 0) fate_ = ScoreFate::Forfeited;
        return;
    }
    // A row the ledger could not update still holds the score's match: the next start finds
    // its run gone and sends it then.
    fate_ = matchRow_ != 0 && matchLedger_.isPersistent() ? ScoreFate::Pending : ScoreFate::Unkept;
    engine::Log::info(fate_ == ScoreFate::Pending
                          ? "The score " + lastScore_ +
                                " waits in the ledger, to be sent at the next start"
                          : "The score " + lastScore_ + " could not be kept: " + lastFailure_);
}

int LocalPlatform::settleEarlierRuns() {
    // Settling goes first, because a refused score whose run has ended only becomes pending here,
    // and the list read below should include it.
    const int left = matchLedger_.settleLeftBy(
        [](const std::string& owner) { return !RunIdentity::isRunning(owner); });
    if (left > 0)
        engine::Log::info("The ledger ended " + std::to_string(left) +
                          " match(es) earlier runs left");
    int accepted = 0;
    for (const LedgerRow& row : matchLedger_.pending()) {
        // Sending again uses up the same requested failures as a new submission. A refused row
        // stays pending for a later start.
        if (const std::string failure = nextFailure(); !failure.empty()) {
            engine::Log::warning("The pending score of match " + row.matchId +
                                 " was refused again: " + failure);
            continue;
        }
        if (!matchLedger_.acceptPending(row.id)) continue;
        ++accepted;
        engine::Log::info("The pending score " + row.score + " of match " + row.matchId +
                          " was sent again and accepted");
    }
    return accepted;
}

void LocalPlatform::matchScore(const std::string& scoreText) {
    // Once a score has been submitted the row holds that score, and later progress must not
    // replace it.
    if (!match_ || fate_ != ScoreFate::None) return;
    lastScore_ = scoreText;
    if (matchRow_ != 0) matchLedger_.recordScore(matchRow_, scoreText);
}

void LocalPlatform::openRow(const std::string& scoreText) {
    // Set before the attempt, so that a ledger that cannot write is not tried again on every draw.
    // A submission looks at matchRow_ instead, and so does try again while there is no row.
    rowTried_ = true;
    matchRow_ = addRow(scoreText);
}

std::int64_t LocalPlatform::addRow(const std::string& scoreText) {
    const auto difficulty = matchInfo_.gameParams.find("difficult");
    return matchLedger_.add(
        {.seed = match_ ? std::optional<uint64_t>(lastSeed_) : std::nullopt,
         .difficulty = difficulty != matchInfo_.gameParams.end() ? difficulty->second : "",
         .practice = matchInfo_.isPractice(),
         .startedAt = matchStartedAt_.empty() ? utcTimestamp() : matchStartedAt_,
         .score = scoreText,
         .outcome = LedgerOutcome::kPlaying,
         .matchId = match_ ? dealt_.id : "",
         .commitment = match_ ? dealt_.commitment : "",
         .owner = RunIdentity::current()});
}

std::string LocalPlatform::nextFailure() {
    // After failNextSubmissions(2) the reasons read "1 of 2" and "2 of 2". The count of failures
    // made is not reset, so asking for one more then gives "3 of 3".
    if (failuresLeft_ <= 0) return {};
    --failuresLeft_;
    ++failuresMade_;
    return "no connection (test failure " + std::to_string(failuresMade_) + " of " +
           std::to_string(failuresMade_ + failuresLeft_) + ")";
}

engine::MatchInfo LocalPlatform::currentMatch() {
    return matchInfo_;
}

float LocalPlatform::randomValue() {
    if (!match_) return general_.nextFloat();
    // The first draw deals the match: from here it has a row, so walking away leaves a trace.
    if (!rowTried_) openRow("0");
    return match_->nextFloat();
}

void LocalPlatform::submitScore(std::string scoreText, std::function<void()> onSuccess,
                                std::function<void(std::string reason)> onFailure) {
    // Runs before the text is moved into the entry, and sets lastFailure_, which chooses the
    // callback below.
    recordInLedger(scoreText);
    SubmittedScore entry{.scoreText = std::move(scoreText),
                         .seed = match_ ? std::optional<uint64_t>(lastSeed_) : std::nullopt,
                         .match = matchInfo_};
    ledger_.push_back(entry);
    // The hook gets its own copy: it may submit again and grow the ledger under it.
    if (onScoreSubmitted_) onScoreSubmitted_(entry);
    if (!lastFailure_.empty()) {
        // The reason is copied into the callback, as another submission before the pump would
        // overwrite lastFailure_.
        pending_.post([onFailure = std::move(onFailure), reason = lastFailure_] {
            if (onFailure) onFailure(reason);
        });
        return;
    }
    pending_.post([onSuccess = std::move(onSuccess)] {
        if (onSuccess) onSuccess();
    });
}

void LocalPlatform::recordInLedger(const std::string& scoreText) {
    lastFailure_ = nextFailure();
    const std::string outcome = lastFailure_.empty() ? std::string(LedgerOutcome::kAccepted)
                                                     : LedgerOutcome::kFailedPrefix + lastFailure_;
    // Outside a match every submission is a match of its own; the last match keeps its row.
    if (!match_) {
        // The row is added and settled in one go, leaving matchRow_ and fate_ as the last match
        // left them.
        const bool kept = matchLedger_.recordSubmission(addRow(scoreText), scoreText, outcome);
        if (!kept && lastFailure_.empty()) lastFailure_ = "the platform's ledger could not keep it";
        return;
    }
    if (matchRow_ == 0) openRow(scoreText);
    const bool kept = matchLedger_.recordSubmission(matchRow_, scoreText, outcome);
    lastScore_ = scoreText;
    // An accepted score is one the ledger holds; the game tries again until it does.
    if (!kept && lastFailure_.empty()) lastFailure_ = "the platform's ledger could not keep it";
    fate_ = lastFailure_.empty() ? ScoreFate::Accepted : ScoreFate::Refused;
}

bool LocalPlatform::attachRecord(const std::string& record) {
    // The row outlives endMatch(), so a record can still be attached after the match, until the
    // next one begins.
    if (matchRow_ == 0) {
        engine::Log::warning(
            "The match's record has no ledger row to go beside: no score was submitted");
        return false;
    }
    return matchLedger_.attachRecord(matchRow_, record);
}

void LocalPlatform::endReplay() {
    engine::Log::info("The platform closed the replay of match seed " + std::to_string(lastSeed_));
}

void LocalPlatform::displayResultsWithScore(int32_t score) {
    if (onResults_) onResults_(score);
}

void LocalPlatform::returnToPlatform() {
    // Ending first gives the fate its final value before the results are shown.
    endMatch();
    showResults();
}

}  // namespace tournament
