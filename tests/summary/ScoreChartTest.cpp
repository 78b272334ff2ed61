/*
 * Tests the score chart from recorded score changes to the dots and marks drawn for them. The
 * fixture drives a score manager while a timeline records each change, and a chart created
 * afterwards draws from that timeline once. The plain tests call the plotting and clock functions
 * directly with hand-made points, without a scene.
 */
#include "summary/ScoreChart.h"

#include <gtest/gtest.h>

#include <map>

#include "platform/engine/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "scoring/Scoremanager.h"
#include "support/EngineFixture.h"

namespace quill {
namespace {

using Kind = ScoreTimeline::Kind;

class ScoreChartTest : public EngineTest {
  protected:
    // Members are initialised in declaration order, so the score manager exists before the
    // timeline is created.
    Scoremanager& scores = scene().create({.name = "Scoremanager"}).add<Scoremanager>();
    ScoreTimeline& timeline = scene().create({.name = "ScoreTimeline"}).add<ScoreTimeline>();

    // Moves the score and, if given, the matching tally by the same amount. The timeline tells the
    // kind of a change by which tally moved with it, so a null tally yields Kind::Other. The 30
    // frames let it record this change before the next one.
    void change(std::int32_t by, std::int32_t* tally = nullptr) {
        scores.setScore(scores.score() + by);
        if (tally) *tally += by;
        step(30);
    }
    // Each call creates another chart, so a test keeps the reference. The area is set before the
    // step that draws.
    ScoreChart& chart() {
        ScoreChart& c = scene().create({.name = "Chart"}).add<ScoreChart>();
        c.areaSize = {700, 160};
        return c;
    }
};

TEST_F(ScoreChartTest, OneMarkPerChangeOfEachKindAndTheLineEndsAtTheFinalScore) {
    step();
    change(500, &scores.gamescore);
    change(-50, &scores.penalties);
    change(200, &scores.gamescore);
    change(50);  // points from elsewhere
    // The power-up tally moves along with gamescore here, and the change counts as PowerUp rather
    // than as a third Mark.
    scores.powerupscore += 50;
    change(50, &scores.gamescore);
    change(1200, &scores.bingoscore);
    change(-250, &scores.penalties);
    ScoreChart& c = chart();
    step();
    ASSERT_TRUE(c.drawn());

    std::map<Kind, int> inTimeline, onChart, pictures;
    for (const ScoreTimeline::Point& p : timeline.points())
        ++inTimeline[p.kind];
    for (const ScoreChart::Plot::Mark& m : c.shown().marks)
        ++onChart[m.kind];
    // Comparing whole maps also catches a kind that appears on one side only.
    EXPECT_EQ(onChart, inTimeline);
    EXPECT_EQ(inTimeline[Kind::Mark], 2);
    EXPECT_EQ(inTimeline[Kind::Other], 1);
    EXPECT_EQ(inTimeline[Kind::PowerUp], 1);

    // Each mark is a picture on the chart in its kind's place; the line is drawn as many dots.
    int marks = 0, dots = 0;
    for (qm::SceneObject* o : c.object().children()) {
        if (o->name() == "Mark") ++marks;
        if (o->name() == "LineDot") ++dots;
    }
    EXPECT_EQ(marks, static_cast<int>(timeline.points().size()));
    EXPECT_EQ(dots, ScoreChart::kLineDots);

    const ScoreChart::Plot& plot = c.shown();
    // The score runs 500, 450, 650, 700, 750, 1950, 1700, so the peak is 1950 and the end is 1700.
    EXPECT_EQ(plot.high, 1950);
    // Height is the score's share of the range times the area's height. With a low of 0 this is
    // 1700 / 1950 * 160, about 139.5.
    const float finalY = (1700.f - plot.low) / (plot.high - plot.low) * 160;
    EXPECT_FLOAT_EQ(plot.line.back().y, finalY);
    EXPECT_FLOAT_EQ(plot.line.back().x, 700);
    EXPECT_FLOAT_EQ(plot.marks.back().at.y, finalY);
    // Drawn once: later frames add nothing.
    const std::size_t children = c.object().children().size();
    change(500, &scores.gamescore);
    EXPECT_EQ(c.object().children().size(), children);
}

TEST(ScoreChartPlot, AnEmptyOrFallingMatchStaysInsideTheArea) {
    const qm::Vec2 area{700, 160};
    const ScoreChart::Plot empty = ScoreChart::plot({}, area);
    EXPECT_TRUE(empty.marks.empty());
    ASSERT_EQ(empty.line.size(), static_cast<std::size_t>(ScoreChart::kLineDots));
    EXPECT_FLOAT_EQ(empty.line.back().y, 0);

    // In each point the second number is the score after the change and the third is the change
    // itself: -50, then -50 - 250 = -300.
    const ScoreChart::Plot falling =
        ScoreChart::plot({{2, -50, -50, Kind::WrongMark}, {4, -300, -250, Kind::BadClaim}}, area);
    EXPECT_EQ(falling.low, -300);
    for (const qm::Vec2& dot : falling.line) {
        EXPECT_GE(dot.y, 0);
        EXPECT_LE(dot.y, area.y);
        EXPECT_GE(dot.x, 0);
        EXPECT_LE(dot.x, area.x);
    }
    EXPECT_FLOAT_EQ(falling.line.back().y, 0);
    // The range runs from -300 to 0, so the start sits at 300 / 300 * 160 = 160 and the end at 0.
    EXPECT_FLOAT_EQ(falling.line.front().y, area.y);  // the start's 0 is the top
}

TEST(ScoreChartPlot, ClockText) {
    // Seconds are padded to two digits: 65.4 is one minute and five seconds, shown as 1:05.
    EXPECT_EQ(ScoreChart::clockText(0), "0:00");
    EXPECT_EQ(ScoreChart::clockText(65.4), "1:05");
    EXPECT_EQ(ScoreChart::clockText(120), "2:00");
}

}  // namespace
}  // namespace quill
