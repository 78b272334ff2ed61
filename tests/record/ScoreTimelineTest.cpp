#include "record/ScoreTimeline.h"

#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>

#include "app/commands/SimulateCommand.h"
#include "platform/engine/SceneObject.h"
#include "scoring/Scoremanager.h"
#include "scoring/powerups.h"
#include "scoring/timereffect.h"
#include "support/EngineFixture.h"
#include "support/MatchScene.h"
#include "support/StartScene.h"

namespace game {
namespace {

using Kind = ScoreTimeline::Kind;

class ScoreTimelineTest : public EngineTest {
  protected:
    matchscene::ScoreScene scores = matchscene::addScoreScene(scene());
    startscene::Clock clock = startscene::addClock(scene());
    ScoreTimeline& timeline = scene().create({.name = "ScoreTimeline"}).add<ScoreTimeline>();

    void add(std::int32_t amount, Kind kind) {
        scores.manager.AddScore(amount, scores.origin, kind);
    }
};

TEST_F(ScoreTimelineTest, EachChangeIsNotedOnceWithItsKindAndTime) {
    step();
    add(500, Kind::Mark);
    step();
    add(-50, Kind::WrongMark);
    step();
    add(1200, Kind::Claim);
    step();
    add(-250, Kind::BadClaim);
    step(60);
    add(30, Kind::Other);
    ASSERT_EQ(timeline.points().size(), 5u);
    const Kind kinds[] = {Kind::Mark, Kind::WrongMark, Kind::Claim, Kind::BadClaim, Kind::Other};
    const std::int32_t after[] = {500, 450, 1650, 1400, 1430};
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(timeline.points()[i].kind, kinds[i]) << i;
        EXPECT_EQ(timeline.points()[i].score, after[i]) << i;
    }
    EXPECT_NEAR(timeline.points()[4].time_s - timeline.points()[3].time_s, 1.0, 1e-9);
    // A tally moving on its own is no change of the score.
    scores.manager.gamescore += 10;
    step(10);
    EXPECT_EQ(timeline.points().size(), 5u);
}

TEST_F(ScoreTimelineTest, PowerUpPointsHaveTheirOwnKindThoughTheyCountAsMarkPoints) {
    step();
    add(50, Kind::PowerUp);  // a free daub: mark points given by the meter
    add(100, Kind::Mark);
    ASSERT_EQ(timeline.points().size(), 2u);
    EXPECT_EQ(timeline.points()[0].kind, Kind::PowerUp);
    EXPECT_STREQ(ScoreTimeline::name(timeline.points()[0].kind), "power_up");
    EXPECT_EQ(timeline.points()[1].kind, Kind::Mark);
    EXPECT_EQ(scores.manager.gamescore, 150);
    EXPECT_EQ(scores.manager.powerupscore, 50);
}

// A mark and the claim it completes land in one frame; a claim in the clock's last frame pays 0;
// a penalty the score cannot take is refused whole. Each is an entry of its own, and the entries by
// kind add up to the summary's rows.
TEST_F(ScoreTimelineTest, EveryScoringInOneFrameIsItsOwnEntryAndTheKindsAddUpToTheRows) {
    step();
    add(20, Kind::Mark);
    step();
    add(297, Kind::Mark);
    add(611, Kind::Claim);
    add(0, Kind::Claim);
    add(-950, Kind::WrongMark);  // refused whole: it would go below 0
    step();

    const std::vector<Kind> kinds = {Kind::Mark, Kind::Mark, Kind::Claim, Kind::Claim,
                                     Kind::WrongMark};
    const std::vector<std::int32_t> changes = {20, 297, 611, 0, 0};
    ASSERT_EQ(timeline.points().size(), kinds.size());
    std::map<Kind, std::int32_t> sums;
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        EXPECT_EQ(timeline.points()[i].kind, kinds[i]) << i;
        EXPECT_EQ(timeline.points()[i].change, changes[i]) << i;
        sums[timeline.points()[i].kind] += timeline.points()[i].change;
    }
    EXPECT_EQ(sums[Kind::Mark] + sums[Kind::PowerUp], scores.manager.gamescore);
    EXPECT_EQ(sums[Kind::Claim], scores.manager.bingoscore);
    EXPECT_EQ(sums[Kind::WrongMark] + sums[Kind::BadClaim], scores.manager.penalties);
    EXPECT_EQ(timeline.points().back().score, scores.manager.score());
}

// The time of an entry is the match clock's: the countdown before it starts and a pause add
// none; a time bonus gives more to play and is noted where it was taken.
TEST_F(ScoreTimelineTest, TimePlayedIsTheClocksOwnAndTimeBonusesAreNotedWhereTaken) {
    matchscene::Powerups meter = matchscene::addPowerups(scene());
    runFor(4);  // the countdown: the clock stands
    clock.timer.Unpause();
    runFor(3);
    add(100, Kind::Mark);
    clock.timer.pause();  // a power-up holds the clock
    runFor(10);
    add(50, Kind::PowerUp);
    clock.timer.Unpause();
    runFor(2);
    meter.component.timebonus();
    runFor(1);
    add(100, Kind::Mark);

    ASSERT_EQ(timeline.points().size(), 3u);
    EXPECT_NEAR(timeline.points()[0].played_s, 3, 0.05);
    EXPECT_NEAR(timeline.points()[1].played_s, 3, 0.05);
    EXPECT_NEAR(timeline.points()[2].played_s, 6, 0.05);
    EXPECT_GT(timeline.points()[2].time_s, 19);  // the scene's own time ran all along
    ASSERT_EQ(timeline.stretches().size(), 1u);
    EXPECT_NEAR(timeline.stretches()[0].played_s, 5, 0.05);
    EXPECT_EQ(timeline.stretches()[0].added_s, powerups::kTimeBonus_s);

    clock.timer.timeRemaining = 0;  // time-out: the whole clock, bonus included, was played
    EXPECT_DOUBLE_EQ(timeline.played_s(), 120 + 15);
}

TEST(ScoreTimelineInSimulate, AddsUpToTheScoreAndMatchesTheTallies) {
    engine::CaptureLog log;
    const auto r = simulateMatch({.seed = 11, .difficulty = 1, .bot = "sloppy"});
    const auto& points = r["timeline"];
    ASSERT_FALSE(points.empty());
    int sum = 0, wrong = 0, claims = 0;
    double last = 0;
    for (const auto& p : points) {
        sum += p[2].get<int>();
        EXPECT_EQ(p[1].get<int>(), sum);
        EXPECT_GE(p[0].get<double>(), last);
        last = p[0].get<double>();
        if (p[3] == "wrong_mark") wrong += p[2].get<int>();
        claims += p[3] == "claim";
    }
    EXPECT_EQ(sum, r["score"].get<int>());
    EXPECT_EQ(wrong, r["penalties"].get<int>());
    EXPECT_EQ(claims, r["claims_good"].get<int>());
    EXPECT_LT(last, r["frames"].get<double>() / 60);
}

// Matches that showed the merging: a mark and the claim it completed in one frame (difficulty
// 3, careful), and a claim in the clock's last frame paying 0 (difficulty 0, fast).
struct SimulatedCase {
    std::uint64_t seed;
    int difficulty;
    const char* bot;
    enum class Shows { MarkAndClaimInOneFrame, ClaimPayingNothing } shows;
};

void PrintTo(const SimulatedCase& c, std::ostream* os) {
    *os << "seed " << c.seed << " difficulty " << c.difficulty << " " << c.bot;
}

class ScoreTimelineSeedsTest : public ::testing::TestWithParam<SimulatedCase> {};

TEST_P(ScoreTimelineSeedsTest, TheEntriesByKindAddUpToTheSummarysRows) {
    const SimulatedCase& c = GetParam();
    engine::CaptureLog log;
    const auto r = simulateMatch({.seed = c.seed, .difficulty = c.difficulty, .bot = c.bot});
    std::map<std::string, int> sums;
    int claims = 0;
    bool shown = false;
    const auto& points = r["timeline"];
    for (std::size_t i = 0; i < points.size(); ++i) {
        const auto& p = points[i];
        sums[p[3].get<std::string>()] += p[2].get<int>();
        claims += p[3] == "claim";
        if (c.shows == SimulatedCase::Shows::ClaimPayingNothing)
            shown = shown || (p[3] == "claim" && p[2] == 0);
        else if (i > 0)
            shown = shown || (p[0] == points[i - 1][0] && p[3] != points[i - 1][3]);
    }
    ASSERT_TRUE(shown) << "the match no longer shows what it was chosen for";
    EXPECT_EQ(sums["mark"] + sums["power_up"], r["gamescore"].get<int>());
    EXPECT_EQ(sums["claim"], r["bingoscore"].get<int>());
    EXPECT_EQ(sums["wrong_mark"] + sums["bad_claim"], r["penalties"].get<int>());
    EXPECT_EQ(sums["other"], 0);
    EXPECT_EQ(claims, r["claims_good"].get<int>());
}

INSTANTIATE_TEST_SUITE_P(
    Matches, ScoreTimelineSeedsTest,
    ::testing::Values(
        SimulatedCase{373, 3, "careful", SimulatedCase::Shows::MarkAndClaimInOneFrame},
        SimulatedCase{573, 3, "careful", SimulatedCase::Shows::MarkAndClaimInOneFrame},
        SimulatedCase{842, 3, "careful", SimulatedCase::Shows::MarkAndClaimInOneFrame},
        SimulatedCase{272, 0, "fast", SimulatedCase::Shows::ClaimPayingNothing},
        SimulatedCase{712, 0, "fast", SimulatedCase::Shows::ClaimPayingNothing}),
    [](const auto& info) {
        return "seed" + std::to_string(info.param.seed) + "difficulty" +
               std::to_string(info.param.difficulty) + info.param.bot;
    });

}  // namespace
}  // namespace game
