#pragma once
// ScoreTimeline: where a match's points came from. Each frame it compares the score manager's
// tallies with the last frame's and notes every change with the match's real time and its kind:
// a good mark (gamescore grew), a power-up's points (a free daub or a picked ball), a claim
// (bingoscore grew), a wrong mark or a bad claim (a penalty of 50 or 250), or another change. The
// summary's chart and simulate's "timeline" are drawn from it.
#include <cstdint>
#include <vector>

#include "platform/engine/Component.h"

namespace quill {

class ScoreTimeline : public qm::Component {
  public:
    enum class Kind { Mark, Claim, WrongMark, BadClaim, PowerUp, Other };
    struct Point {
        double time_s;        // real seconds since the timeline started
        std::int32_t score;   // the score after the change
        std::int32_t change;  // how much it moved
        Kind kind;
    };
    static constexpr std::int32_t kBadClaimPenalty = -250;

    const std::vector<Point>& points() const { return points_; }
    static const char* name(Kind kind);

  protected:
    void onStart() override;
    void onUpdate() override;

  private:
    struct Tallies {
        std::int32_t score = 0, gamescore = 0, bingoscore = 0, penalties = 0, powerupscore = 0;
    };
    bool read(Tallies& out) const;

    std::vector<Point> points_;
    Tallies last_;
    double start_s_ = 0;
};

}  // namespace quill
