/*
 * Plays short scripted matches and checks the chart drawn from them. Score changes go through the
 * score manager and end up as points in the timeline, time bonuses come from the power-ups, and
 * the chart turns both into marks, a dotted line and labelled stretches. The chart draws once, so
 * it is created after the match has been played and then given a frame. The last tests call the
 * plotting and clock text functions directly, without a scene.
 */
#include "summary/ScoreChart.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/engine/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "scoring/Scoremanager.h"
#include "scoring/powerups.h"
#include "support/EngineFixture.h"
#include "support/MatchScene.h"
#include "support/StartScene.h"

namespace game {
namespace {

using Kind = ScoreTimeline::Kind;

class ScoreChartTest : public EngineTest {
  protected:
    // Members are built in the order they are declared, so the score scene, the clock and the
    // timeline exist before the constructor body starts the clock.
    matchscene::ScoreScene scores = matchscene::addScoreScene(scene());
    startscene::Clock clock = startscene::addClock(scene());
    ScoreTimeline& timeline = scene().create({.name = "ScoreTimeline"}).add<ScoreTimeline>();

    ScoreChartTest() { clock.timer.Unpause(); }

    void change(std::int32_t by, Kind kind = Kind::Other) {
        scores.manager.AddScore(by, scores.origin, kind);
        // Thirty frames are half a second, which puts successive changes at different times on the
        // axis.
        step(30);
    }
    ScoreChart& chart() {
        ScoreChart& c = scene().create({.name = "Chart"}).add<ScoreChart>();
        // Set before the chart's first frame, since the drawing is scaled to this area.
        c.areaSize = {700, 160};
        return c;
    }
    int children(const ScoreChart& c, const char* name) {
        int n = 0;
        for (engine::SceneObject* o : c.object().children())
            n += o->name() == name ? 1 : 0;
        return n;
    }
};

TEST_F(ScoreChartTest, OneMarkPerChangeOfEachKindAndTheLineEndsAtTheFinalScore) {
    step();
    // The running totals are 500, 450, 650, 700, 750, 1950 and 1700. The peak of 1950 comes just
    // before the bad claim, so the top of the axis differs from the final score.
    change(500, Kind::Mark);
    change(-50, Kind::WrongMark);
    change(200, Kind::Mark);
    change(50);  // points from elsewhere
    change(50, Kind::PowerUp);
    change(1200, Kind::Claim);
    change(-250, Kind::BadClaim);
    ScoreChart& c = chart();
    step();
    ASSERT_TRUE(c.drawn());

    std::map<Kind, int> inTimeline, onChart;
    for (const ScoreTimeline::Point& p : timeline.points())
        ++inTimeline[p.kind];
    for (const ScoreChart::Plot::Mark& m : c.shown().marks)
        ++onChart[m.kind];
    // Compared before the lookups below, because indexing a map adds a zero entry for a missing
    // kind.
    EXPECT_EQ(onChart, inTimeline);
    EXPECT_EQ(inTimeline[Kind::Mark], 2);
    EXPECT_EQ(inTimeline[Kind::Other], 1);
    EXPECT_EQ(inTimeline[Kind::PowerUp], 1);

    // Each mark is a picture on the chart in its kind's place; the line is drawn as many dots.
    EXPECT_EQ(children(c, "Mark"), static_cast<int>(timeline.points().size()));
    EXPECT_EQ(children(c, "LineDot"), ScoreChart::kLineDots);
    EXPECT_EQ(children(c, "Stretch"), 0);

    const ScoreChart::Plot& plot = c.shown();
    EXPECT_EQ(plot.high, 1950);
    // With the low end at 0 this is 1700 / 1950 * 160, about 139.5.
    const float finalY = (1700.f - plot.low) / (plot.high - plot.low) * 160;
    EXPECT_FLOAT_EQ(plot.line.back().y, finalY);
    EXPECT_FLOAT_EQ(plot.line.back().x, 700);
    EXPECT_FLOAT_EQ(plot.marks.back().at.y, finalY);
    // Drawn once: later frames add nothing.
    const std::size_t drawn = c.object().children().size();
    change(500, Kind::Mark);
    EXPECT_EQ(c.object().children().size(), drawn);
}

// Ten seconds of countdown and a twenty-second pause pass before and between the marks; the
// chart's time is the clock's: marks at 10 s and 30 s played, a time bonus taken at 20 s, and the
// match over at 30.5 s.
TEST_F(ScoreChartTest, TheTimeAxisIsTheClocksTimePlayedWithTheTimeBonusesMarked) {
    matchscene::Powerups meter = matchscene::addPowerups(scene());
    clock.timer.pause();
    runFor(10);
    clock.timer.Unpause();
    runFor(10);
    change(300, Kind::Mark);  // half a second more on the clock
    clock.timer.pause();
    runFor(20);
    clock.timer.Unpause();
    // With the half second that change() ran, this brings the time played from 10 s to 20 s when
    // the bonus is taken.
    runFor(9.5);
    meter.component.timebonus();
    runFor(10);
    change(400, Kind::Mark);
    clock.timer.pause();  // the match is over: the summary shows
    ScoreChart& c = chart();
    step();

    const ScoreChart::Plot& plot = c.shown();
    EXPECT_NEAR(plot.end_s, 30.5, 0.05);
    ASSERT_EQ(plot.marks.size(), 2u);
    // At 30.5 s over 700 units, one unit is about 0.044 s, so the tolerance allows an error of two
    // frames. The marks belong near 229.5 and 688.5, and the bonus near 459.
    EXPECT_NEAR(plot.marks[0].at.x, 10.0 / plot.end_s * 700, 1);
    EXPECT_NEAR(plot.marks[1].at.x, 30.0 / plot.end_s * 700, 1);
    ASSERT_EQ(plot.stretches.size(), 1u);
    EXPECT_NEAR(plot.stretches[0].x, 20.0 / plot.end_s * 700, 1);
    EXPECT_EQ(children(c, "Stretch"), 1);
    const engine::SceneObject* text = c.object().findChild("StretchText");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->get<engine::Label>()->text(), "+15s");
}

TEST_F(ScoreChartTest, TimeBonusesTooCloseForALabelEachShareOneWithTheirSum) {
    matchscene::Powerups meter = matchscene::addPowerups(scene());
    // The bonuses fall at 30, 31 and 91 s of a match of about 101.5 s. The first two are about 7
    // units apart and share a label, 15 + 15 = 30, while the third is some 414 units further on
    // and keeps its own. Each still gets its own stretch.
    runFor(30);
    meter.component.timebonus();
    runFor(1);
    meter.component.timebonus();
    runFor(60);
    meter.component.timebonus();
    runFor(10);
    change(100, Kind::Mark);
    ScoreChart& c = chart();
    step();

    EXPECT_EQ(children(c, "Stretch"), 3);
    std::vector<std::string> texts;
    for (engine::SceneObject* o : c.object().children())
        if (o->name() == "StretchText") texts.push_back(o->get<engine::Label>()->text());
    EXPECT_EQ(texts, (std::vector<std::string>{"+30s", "+15s"}));
}

TEST(ScoreChartPlot, AnEmptyOrFallingMatchStaysInsideTheArea) {
    const engine::Vec2 area{700, 160};
    // With no points there is still a full line of dots, ending at height 0, so an empty range
    // must not upset the scaling.
    const ScoreChart::Plot empty = ScoreChart::plot({}, area);
    EXPECT_TRUE(empty.marks.empty());
    ASSERT_EQ(empty.line.size(), static_cast<std::size_t>(ScoreChart::kLineDots));
    EXPECT_FLOAT_EQ(empty.line.back().y, 0);

    // A point gives its time, the total after the change and the change itself: 0 - 50 = -50, then
    // -50 - 250 = -300. The axis runs from -300 to 0, so the starting score lies at (0 + 300) /
    // 300 * 160 = 160.
    const ScoreChart::Plot falling = ScoreChart::plot(
        {{2, -50, -50, Kind::WrongMark, 1}, {4, -300, -250, Kind::BadClaim, 3}}, area);
    EXPECT_EQ(falling.low, -300);
    for (const engine::Vec2& dot : falling.line) {
        EXPECT_GE(dot.y, 0);
        EXPECT_LE(dot.y, area.y);
        EXPECT_GE(dot.x, 0);
        EXPECT_LE(dot.x, area.x);
    }
    EXPECT_FLOAT_EQ(falling.line.back().y, 0);
    EXPECT_FLOAT_EQ(falling.line.front().y, area.y);  // the start's 0 is the top
}

TEST(ScoreChartPlot, ClockText) {
    EXPECT_EQ(ScoreChart::clockText(0), "0:00");
    // 65.4 s is shown as 65 whole seconds, with the seconds padded to two digits.
    EXPECT_EQ(ScoreChart::clockText(65.4), "1:05");
    EXPECT_EQ(ScoreChart::clockText(120), "2:00");
}

}  // namespace
}  // namespace game
