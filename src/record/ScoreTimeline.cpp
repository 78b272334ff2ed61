/*
 * Records each reported score change with its kind, real time and clock time, and the places where
 * time bonuses lengthened the clock. onStart() takes the starting time and the clock's allowance,
 * then subscribes to the score manager and the power-up meter where they exist. From then on the
 * callbacks append points and stretches, and both read played_s(), which rests on given_s_ growing
 * together with the clock.
 */
#include "record/ScoreTimeline.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "scoring/powerups.h"
#include "scoring/timereffect.h"

namespace game {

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

int ScoreTimeline::count(Kind kind) const {
    return static_cast<int>(std::count_if(points_.begin(), points_.end(),
                                          [kind](const Point& p) { return p.kind == kind; }));
}

double ScoreTimeline::played_s() const {
    const timereffect* timer = timereffect::instance.get();
    if (timer == nullptr) return 0;
    // The clock's last frame may count a little past 0 before time-out puts it back.
    return std::clamp(given_s_ - static_cast<double>(timer->timeRemaining), 0.0, given_s_);
}

void ScoreTimeline::onStart() {
    start_s_ = engine().clock().unscaledTime();
    points_.reserve(256);
    if (const timereffect* timer = timereffect::instance.get()) given_s_ = timer->timeRemaining;
    if (Scoremanager* manager = Scoremanager::instance.get())
        manager->Scored.subscribeOwned(*this, [this](const ScoreChange& c) { note(c); });
    if (powerups* meter = powerups::instance.get()) {
        meter->PowerupTaken.subscribeOwned(*this, [this](std::int32_t kind) {
            if (kind != powerups::kTimeBonus) return;
            // Taken once the clock holds the bonus: what was played stays where it was.
            given_s_ += powerups::kTimeBonus_s;
            // given_s_ must have grown before this reads played_s(): with 120 given and 50 left,
            // 70 are played; a bonus of 10 would leave 60, and 130 - 60 is still 70, while 120 -
            // 60 would lose 10.
            stretches_.push_back({played_s(), powerups::kTimeBonus_s});
        });
    }
}

void ScoreTimeline::note(const ScoreChange& change) {
    points_.push_back({engine().clock().unscaledTime() - start_s_, change.score, change.amount,
                       change.kind, played_s()});
}

}  // namespace game
