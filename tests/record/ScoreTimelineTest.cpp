/*
 * Checks that each change of the score becomes one timeline point with its time, the score after
 * it and the kind of event behind it. The fixture puts a Scoremanager and a ScoreTimeline in one
 * scene and moves score and tallies by hand; the kind follows from which tally moved together with
 * the score. The last test runs a whole simulated match and compares the timeline with the totals
 * reported next to it.
 */
#include "record/ScoreTimeline.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/SimulateCommand.h"
#include "platform/engine/SceneObject.h"
#include "scoring/Scoremanager.h"
#include "support/EngineFixture.h"

namespace quill {
namespace {

class ScoreTimelineTest : public EngineTest {
  protected:
    Scoremanager& scores = scene().create({.name = "Scoremanager"}).add<Scoremanager>();
    ScoreTimeline& timeline = scene().create({.name = "ScoreTimeline"}).add<ScoreTimeline>();

    // Score and tally move before the single step, so the timeline sees both in the same frame.
    // Without a tally the change has no known source.
    void change(std::int32_t by, std::int32_t* tally = nullptr) {
        scores.setScore(scores.score() + by);
        if (tally) *tally += by;
        step();
    }
};

TEST_F(ScoreTimelineTest, EachChangeIsNotedOnceWithItsKindAndTime) {
    step();
    change(500, &scores.gamescore);
    change(-50, &scores.penalties);
    change(1200, &scores.bingoscore);
    change(-250, &scores.penalties);
    step(59);
    change(30);  // points from elsewhere, a power-up's
    ASSERT_EQ(timeline.points().size(), 5u);
    const ScoreTimeline::Kind kinds[] = {ScoreTimeline::Kind::Mark, ScoreTimeline::Kind::WrongMark,
                                         ScoreTimeline::Kind::Claim, ScoreTimeline::Kind::BadClaim,
                                         ScoreTimeline::Kind::Other};
    // Running totals from 0: +500, -50, +1200, -250, +30. Both losses go to the penalties tally,
    // so the amount, 50 or 250, is what tells a wrong mark from a bad claim.
    const std::int32_t after[] = {500, 450, 1650, 1400, 1430};
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(timeline.points()[i].kind, kinds[i]) << i;
        EXPECT_EQ(timeline.points()[i].score, after[i]) << i;
    }
    // 59 idle steps and the one inside change() make 60 frames, one second.
    EXPECT_NEAR(timeline.points()[4].time_s - timeline.points()[3].time_s, 1.0, 1e-9);
    // A frame without a change adds nothing, and neither does a tally moving on its own.
    scores.gamescore += 10;
    step(10);
    EXPECT_EQ(timeline.points().size(), 5u);
}

TEST_F(ScoreTimelineTest, PowerUpPointsHaveTheirOwnKindThoughTheyCountAsMarkPoints) {
    step();
    // Both tallies move in the same frame and the power-up must win; the next change moves
    // gamescore alone and is a plain mark again.
    scores.powerupscore += 50;  // a free daub: mark points given by the meter
    change(50, &scores.gamescore);
    change(100, &scores.gamescore);
    ASSERT_EQ(timeline.points().size(), 2u);
    EXPECT_EQ(timeline.points()[0].kind, ScoreTimeline::Kind::PowerUp);
    EXPECT_STREQ(ScoreTimeline::name(timeline.points()[0].kind), "power_up");
    EXPECT_EQ(timeline.points()[1].kind, ScoreTimeline::Kind::Mark);
}

TEST(ScoreTimelineInSimulate, AddsUpToTheScoreAndMatchesTheTallies) {
    qm::CaptureLog log;
    const auto r = simulateMatch({.seed = 11, .difficulty = 1, .bot = "sloppy"});
    const auto& points = r["timeline"];
    ASSERT_FALSE(points.empty());
    int sum = 0, wrong = 0, claims = 0;
    double last = 0;
    // A row holds time, score after the change, the change itself and the kind's name, in that
    // order.
    for (const auto& p : points) {
        sum += p[2].get<int>();
        EXPECT_EQ(p[1].get<int>(), sum);
        EXPECT_GE(p[0].get<double>(), last);
        last = p[0].get<double>();
        wrong += p[3] == "wrong_mark";
        claims += p[3] == "claim";
    }
    EXPECT_EQ(sum, r["score"].get<int>());
    // Holds because this seed's penalties are all wrong marks at 50 each; a bad claim in the run
    // would break the equation.
    EXPECT_EQ(-50 * wrong, r["penalties"].get<int>());
    EXPECT_EQ(claims, r["claims_good"].get<int>());
    EXPECT_LT(last, r["frames"].get<double>() / 60);
}

}  // namespace
}  // namespace quill
