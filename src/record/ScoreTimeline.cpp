/*
 * Samples the score manager on each update and adds a point when the total differs from the last
 * one seen. The snapshot from onStart is the first baseline, and the tally that moved since the
 * latest snapshot decides the point's kind. Changes within one update become a single point.
 */
#include "record/ScoreTimeline.h"

#include "platform/engine/Engine.h"
#include "scoring/Scoremanager.h"

namespace quill {

const char* ScoreTimeline::name(Kind kind) {
    switch (kind) {
        case Kind::Mark:
            return "mark";
        case Kind::Claim:
            return "claim";
        case Kind::WrongMark:
            return "wrong_mark";
        case Kind::BadClaim:
            return "bad_claim";
        case Kind::PowerUp:
            return "power_up";
        case Kind::Other:
            break;
    }
    return "other";
}

bool ScoreTimeline::read(Tallies& out) const {
    const Scoremanager* manager = Scoremanager::instance.get();
    if (manager == nullptr) return false;
    out = {manager->score(), manager->gamescore, manager->bingoscore, manager->penalties,
           manager->powerupscore};
    return true;
}

void ScoreTimeline::onStart() {
    start_s_ = engine().clock().unscaledTime();
    points_.reserve(256);
    read(last_);
}

void ScoreTimeline::onUpdate() {
    Tallies now;
    // With the total unchanged the other tallies are still taken over, so the next change is not
    // judged by an older movement.
    if (!read(now) || now.score == last_.score) {
        last_.gamescore = now.gamescore;
        last_.bingoscore = now.bingoscore;
        last_.penalties = now.penalties;
        last_.powerupscore = now.powerupscore;
        return;
    }
    const std::int32_t change = now.score - last_.score;
    Kind kind = Kind::Other;
    // Several tallies can move at once; the first match names the whole change, claims foremost.
    if (now.bingoscore > last_.bingoscore) {
        kind = Kind::Claim;
    } else if (now.powerupscore > last_.powerupscore) {
        kind = Kind::PowerUp;
    } else if (now.gamescore > last_.gamescore) {
        kind = Kind::Mark;
    } else if (now.penalties < last_.penalties) {
        // Penalties going from -50 to -300 differ by -250, a bad claim; any other drop is a wrong
        // mark.
        kind =
            now.penalties - last_.penalties == kBadClaimPenalty ? Kind::BadClaim : Kind::WrongMark;
    }
    points_.push_back({engine().clock().unscaledTime() - start_s_, now.score, change, kind});
    last_ = now;
}

}  // namespace quill
