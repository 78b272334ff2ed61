#pragma once
// ScoreTimeline: where a match's points came from. It notes every change the score manager
// reports, one entry each (a mark and a claim in the same frame are two; a claim paying 0 and a
// penalty the score could not take are entries of 0), with its kind, its real time and the
// match clock's time played, so its entries by kind add up to the summary's rows. It also notes
// where time bonuses stretched the clock. The summary's chart and simulate's "timeline" are
// drawn from it.
#include <cstdint>
#include <vector>

#include "platform/engine/Component.h"
#include "scoring/Scoremanager.h"

namespace game {

class ScoreTimeline : public engine::Component {
  public:
    using Kind = ScoreKind;
    struct Point {
        double time_s;        // real seconds since the timeline started
        std::int32_t score;   // the score after the change
        std::int32_t change;  // how much it moved
        Kind kind;
        double played_s = 0;  // seconds the match clock had run
    };
    // A time bonus: at `played_s` of the clock's running, `added_s` more to play.
    struct Stretch {
        double played_s;
        float added_s;
    };

    const std::vector<Point>& points() const { return points_; }
    const std::vector<Stretch>& stretches() const { return stretches_; }
    // How many entries are of this kind (a bad claim's refused penalty counts too).
    int count(Kind kind) const;
    // Seconds the match clock has run so far: all it was given (its start and every time bonus)
    // less what is left. 0 without a clock.
    double played_s() const;
    static const char* name(Kind kind);

  protected:
    void onStart() override;

  private:
    void note(const ScoreChange& change);

    std::vector<Point> points_;
    std::vector<Stretch> stretches_;
    double start_s_ = 0;
    double given_s_ = 0;
};

}  // namespace game
