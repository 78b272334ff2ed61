/*
 * Drives a card's number cell through simulated taps and checks what each tap does to the score,
 * the stamina meter, the haptics, the events and the cell's colours. The fixture adds an event
 * record to the scene it inherits, and the cell, board, meter and score manager all act on that
 * one scene. A test sets the meter and calls balls first, since the last ball called counts as the
 * newest, then taps and advances frames to watch tweens, shakes and fades. Two parameter tables
 * pin the meter and bonus arithmetic, and a third pins the rounding rule on its own.
 */
#include "card/CardNumberView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <ostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "card/RoundHalfToEven.h"
#include "platform/services/Haptics.h"
#include "platform/ui/RectTransform.h"
#include "support/CardScene.h"

namespace game {
namespace {

using engine::LogLevel;

// Copies of the event arguments in the order they were raised, so a test can check both how often
// a cell reported and what it reported.
struct MarkRecord {
    std::vector<CardNumberMarkedEventArgs> marked;
    std::vector<CardNumberUnmarkedEventArgs> unmarked;
};

class CardNumberViewTest : public cardscene::CardSceneTest {
  protected:
    // The cast is to a reference, so a scene built with another haptics service throws
    // std::bad_cast while the fixture is constructed instead of failing later inside a test.
    engine::RecordingHaptics& haptics =
        dynamic_cast<engine::RecordingHaptics&>(*engine.services().haptics);
    MarkRecord events;

    CardNumberViewTest() {
        // The two haptics get different names because hapticCount tells them apart by name alone.
        meter.pophaptic.name = "pop";
        meter.wronghaptic.name = "wrong";
    }

    // Adds a cell whose Marked and Unmarked events both land in the record. Tests that need a cell
    // without listeners call addCell directly, because the pop haptic depends on Marked having a
    // listener.
    CardNumberView& listenedCell(std::int32_t number, BingoLetter letter = BingoLetter::B,
                                 std::int32_t row = 3) {
        CardNumberView& cell = addCell(number, letter, row);
        cell.Marked.subscribe(&events, [this](CardNumberView&, const CardNumberMarkedEventArgs& e) {
            events.marked.push_back(e);
        });
        cell.Unmarked.subscribe(&events,
                                [this](CardNumberView&, const CardNumberUnmarkedEventArgs& e) {
                                    events.unmarked.push_back(e);
                                });
        return cell;
    }
    void tap(CardNumberView& cell) { cell._button->click(); }
    // Counts exact name matches over everything played since the scene was set up, so a second
    // wrong tap would bring "wrong" to 2.
    int hapticCount(const std::string& name) const {
        int n = 0;
        for (const std::string& played : haptics.played())
            n += played == name ? 1 : 0;
        return n;
    }
};

// An older number pays a flat 100 with no bonus and without the "Nicee" log line, which belongs to
// the newest ball.
TEST_F(CardNumberViewTest, CalledOlderNumberPaysHundredAndTweensMeterByATenth) {
    meter.SetStamina(0.3f);
    board.call(7);
    board.call(40);  // the newest ball is another number
    CardNumberView& cell = listenedCell(7, BingoLetter::B, 3);

    tap(cell);

    EXPECT_EQ(score.manager.score(), 100);
    EXPECT_EQ(score.manager.gamescore, 100);
    EXPECT_FALSE(log.has(LogLevel::Info, "Nicee"));
    EXPECT_TRUE(cell._marked);
    EXPECT_EQ(cardscene::buttonNormal(cell), CardLook::kMarkedButton);
    EXPECT_EQ(cardscene::labelColor(cell), CardLook::kMarkedText);
    ASSERT_EQ(events.marked.size(), 1u);
    EXPECT_EQ(events.marked[0].NumberColumnLetter(), BingoLetter::B);
    EXPECT_EQ(events.marked[0].NumberVerticalIndex(), 3);
    EXPECT_EQ(events.marked[0].Number(), 7);
    EXPECT_EQ(hapticCount("pop"), 1);

    // Stamina holds the target as soon as the tap returns, while ShownStamina is the drawn value
    // that catches up over the following frames. Code that needs the true level has to read
    // Stamina.
    EXPECT_FLOAT_EQ(meter.Stamina, 0.3f + 0.1f);
    EXPECT_FLOAT_EQ(meter.ShownStamina(), 0.3f);  // the picture tweens, it does not jump
    runFor(0.6);
    EXPECT_FLOAT_EQ(meter.ShownStamina(), 0.3f + 0.1f);
}

// A claim's raise to 0.7 is on its way (its picture near 0.4) when the next mark lands: the mark
// counts from 0.7, where the claim put the meter, not from the picture.
struct RaiseMidwayCase {
    const char* name;
    // Selects both the number to tap and whether a free daub is active: Older taps 12, the other
    // two tap 52.
    enum class Mark { Older, Newest, FreeDaub } mark;
    float meterAfter;
    int points;
    bool offered;  // a full meter offers a power-up at the next frame
};

void PrintTo(const RaiseMidwayCase& c, std::ostream* os) {
    *os << c.name;
}

class RaiseMidwayTest : public CardNumberViewTest,
                        public ::testing::WithParamInterface<RaiseMidwayCase> {};

// Stamina is already 0.7 while the picture lags, so a mark that added to the picture would end too
// low: near 0.4 + 0.1 = 0.5 for an older number instead of 0.8.
TEST_P(RaiseMidwayTest, AMarkDuringTheMetersTweenCountsFromWhereTheLastRaiseSetIt) {
    const RaiseMidwayCase& c = GetParam();
    int offers = 0;
    meter.PowerupOffered.subscribe(&offers, [&offers](std::int32_t) { ++offers; });
    board.call(12);
    board.call(52);  // the newest ball
    CardNumberView& cell =
        listenedCell(c.mark == RaiseMidwayCase::Mark::Older ? 12 : 52, BingoLetter::G, 1);
    meter.lastballstamina = 0.1f;
    // Set before the frames below, because the cell picks the flag up in its frame step. The tap
    // then takes the free-daub path although 52 is also the newest ball, which is why that case
    // pays 50 and not 190.
    if (c.mark == RaiseMidwayCase::Mark::FreeDaub) meter.isfreedaub = true;
    meter.TweenStamina(0.7f, 0.6f);
    step(3);
    // Guards the setup: once the picture had reached 0.7, both readings would agree and the test
    // could not tell which one the mark counted from.
    ASSERT_LT(meter.ShownStamina(), 0.6f);  // the picture is still on its way

    tap(cell);

    EXPECT_FLOAT_EQ(meter.Stamina, c.meterAfter);
    EXPECT_EQ(score.manager.score(), c.points);
    // The offer is made in a frame and not inside the tap, so one frame has to pass before the
    // count is compared.
    step();
    EXPECT_EQ(offers, c.offered ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RaiseMidwayTest,
    ::testing::Values(
        RaiseMidwayCase{"OlderNumber", RaiseMidwayCase::Mark::Older, 0.8f, 100, false},
        // t = 0.7 + 2 x 0.1 = 0.9 pays 100 + 90.
        RaiseMidwayCase{"NewestBall", RaiseMidwayCase::Mark::Newest, 0.9f, 190, false},
        // 0.7 + 0.3 fills the meter: the power-up is offered.
        RaiseMidwayCase{"FreeDaubFillsTheMeter", RaiseMidwayCase::Mark::FreeDaub, 1.0f, 50, true}),
    [](const auto& info) { return std::string(info.param.name); });

// The sum 0.95 + 0.1 = 1.05 passes full and is kept as it is, not clamped to 1.
TEST_F(CardNumberViewTest, CalledOlderNumberThatFillsTheMeterSetsItAtOnce) {
    meter.SetStamina(0.95f);
    board.call(7);
    board.call(40);
    CardNumberView& cell = listenedCell(7);

    tap(cell);

    EXPECT_FLOAT_EQ(meter.Stamina, 0.95f + 0.1f);
    EXPECT_EQ(score.manager.score(), 100);
}

// One row of the newest-ball rule, with t = S + 2 L. The cell earns 100 plus t x 100 rounded half
// to even. Below full the meter tweens to t; in the rows where t passes 1 it is set at once to S +
// 1.5 L. For S = 0.9 and L = 0.1, t is 1.1, the pay is 210 and the meter ends at 1.05.
struct NewestBallCase {
    const char* name;
    float stamina;  // S
    float weight;   // L
    int amount;
    float meterAfter;
    // Follows t and not the final meter value: in the last row the meter ends at 0.875, below
    // full, yet it is set at once because t is 1.125.
    bool atOnce;
};

void PrintTo(const NewestBallCase& c, std::ostream* os) {
    *os << c.name;
}

class NewestBallTest : public CardNumberViewTest,
                       public ::testing::WithParamInterface<NewestBallCase> {};

// The tie rows use sums of powers of two such as 0.0625 and 0.125, which a float holds exactly, so
// t x 100 lands on a true .5. A decimal such as 0.1 is not exact in a float and could fall on
// either side of the tie.
TEST_P(NewestBallTest, BonusAndMeterFollowTheSinglePrecisionT) {
    const NewestBallCase& c = GetParam();
    meter.SetStamina(c.stamina);
    meter.lastballstamina = c.weight;
    board.call(12);
    board.call(52);  // the newest ball
    CardNumberView& cell = listenedCell(52, BingoLetter::G, 1);

    tap(cell);

    EXPECT_TRUE(log.has(LogLevel::Info, "Nicee"));
    EXPECT_EQ(score.manager.score(), c.amount);
    EXPECT_EQ(score.manager.gamescore, c.amount);
    EXPECT_EQ(events.marked.size(), 1u);
    EXPECT_FLOAT_EQ(meter.Stamina, c.meterAfter);
    // At once means the picture already matches before any frame runs. Otherwise it still shows S
    // after the tap, lies strictly between the two values one frame later, and has arrived after
    // 0.6 s.
    if (c.atOnce) {
        EXPECT_FLOAT_EQ(meter.ShownStamina(), c.meterAfter);
    } else {
        EXPECT_FLOAT_EQ(meter.ShownStamina(), c.stamina);
        step();
        EXPECT_GT(meter.ShownStamina(), c.stamina);
        EXPECT_LT(meter.ShownStamina(), c.meterAfter);
        runFor(0.6);
        EXPECT_FLOAT_EQ(meter.ShownStamina(), c.meterAfter);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NewestBallTest,
    ::testing::Values(
        // t = 0.4: the meter tweens to 0.4 and the cell earns 100 + 40.
        NewestBallCase{"QuickMarkBelowFull", 0.2f, 0.1f, 140, 0.4f, false},
        // t = 1.1: the meter is set at once to S + 1.5 L = 1.05 and the cell earns 100 + 110.
        NewestBallCase{"QuickMarkFillsMeter", 0.9f, 0.1f, 210, 1.05f, true},
        // t x 100 is exactly 12.5: the tie goes to the even 12.
        NewestBallCase{"TieRoundsDownToEven", 0.0f, 0.0625f, 112, 0.125f, false},
        NewestBallCase{"TieFromWeightRoundsDownToEven", 0.0625f, 0.03125f, 112, 0.125f, false},
        // 37.5 rounds up to the even 38.
        NewestBallCase{"TieRoundsUpToEven", 0.125f, 0.125f, 138, 0.375f, false},
        // t = 1.125 pays 112 (112.5 to even) and sets the meter to S + 1.5 L, below full.
        NewestBallCase{"FullTUsesOneAndAHalfWeights", 0.125f, 0.5f, 212, 0.875f, true}),
    [](const auto& info) { return std::string(info.param.name); });

// The rows cover ties on both sides of zero, values just beside a tie (12.4999 and 12.5001) and a
// whole number that must pass through unchanged.
struct RoundingCase {
    double value;
    std::int32_t expected;
};

void PrintTo(const RoundingCase& c, std::ostream* os) {
    *os << c.value << " to " << c.expected;
}

class RoundHalfToEvenTest : public ::testing::TestWithParam<RoundingCase> {};

TEST_P(RoundHalfToEvenTest, TiesGoToTheEvenNeighbour) {
    EXPECT_EQ(RoundHalfToEven(GetParam().value), GetParam().expected) << GetParam().value;
}

INSTANTIATE_TEST_SUITE_P(Table, RoundHalfToEvenTest,
                         ::testing::Values(RoundingCase{12.5, 12}, RoundingCase{13.5, 14},
                                           RoundingCase{0.5, 0}, RoundingCase{1.5, 2},
                                           RoundingCase{12.4999, 12}, RoundingCase{12.5001, 13},
                                           RoundingCase{110.0, 110}, RoundingCase{-0.5, 0},
                                           RoundingCase{-1.5, -2}, RoundingCase{-2.6, -3}),
                         [](const auto& info) {
                             // "-1.5 to -2" is named minus1point5tominus2: a name takes no "-" or
                             // ".".
                             std::ostringstream text;
                             // The stream prints six significant digits, and test names must be
                             // unique within the suite. A row of 12.49999 to 12 would print as
                             // "12.5 to 12" and clash with the first row.
                             PrintTo(info.param, &text);
                             std::string name;
                             for (char c : text.str()) {
                                 if (c == '-')
                                     name += "minus";
                                 else if (c == '.')
                                     name += "point";
                                 else if (c != ' ')
                                     name += c;
                             }
                             return name;
                         });

// Follows one wrong tap through its whole course: score, log, haptic and event change inside the
// tap, while the wrong look, the shake and the emptying of the meter play out over the next
// frames.
TEST_F(CardNumberViewTest, WrongMarkCostsFiftyEmptiesMeterAndShakesInTheWrongLook) {
    score.manager.setScore(100);
    meter.Stamina = 0.8f;
    board.call(30);
    CardNumberView& cell = listenedCell(9, BingoLetter::B, 2);
    // Taken before the tap, because the shake moves the cell and has to bring it back to exactly
    // this position.
    const engine::Vec3 home = cell.object().localPosition();

    tap(cell);

    EXPECT_EQ(log.count(LogLevel::Info, "OOOOPS"), 1);
    EXPECT_EQ(hapticCount("wrong"), 1);
    EXPECT_EQ(score.manager.score(), 50);  // -50 through AddScore
    EXPECT_EQ(score.manager.penalties, -50);
    EXPECT_EQ(score.manager.gamescore, 0);  // a penalty never counts as mark points
    EXPECT_FALSE(cell._marked);
    EXPECT_TRUE(events.marked.empty());
    // A wrong tap raises Unmarked although the cell never ended up marked, so a listener can get
    // it without a Marked before it.
    ASSERT_EQ(events.unmarked.size(), 1u);
    EXPECT_EQ(events.unmarked[0].NumberColumnLetter(), BingoLetter::B);
    EXPECT_EQ(events.unmarked[0].NumberVerticalIndex(), 2);
    EXPECT_EQ(hapticCount("pop"), 0);
    // The tap itself leaves the colours alone; the wrong look arrives with the first frame of the
    // shake.
    EXPECT_EQ(cardscene::buttonNormal(cell), CardLook::kNormalButton);

    step();  // the shake starts: the wrong look
    EXPECT_EQ(cardscene::buttonNormal(cell), CardLook::kWrongButton);
    EXPECT_EQ(cardscene::labelColor(cell), CardLook::kWrongText);
    // The meter drains over time: after one frame it is lower than 0.8, and it is checked for 0
    // only 0.6 s after the tap.
    EXPECT_LT(meter.Stamina, 0.8f);
    // With the frame above this makes 1 + 22 = 23. The 24th ends the shake at 0.4 s, so a frame
    // lasts 1/60 s, and a change to either length moves these counts.
    step(22);  // 23 frames: still shaking
    EXPECT_EQ(cardscene::buttonNormal(cell), CardLook::kWrongButton);
    step();  // 0.4 s: the shake is over
    EXPECT_EQ(cardscene::buttonNormal(cell), CardLook::kNormalButton);
    EXPECT_EQ(cardscene::labelColor(cell), CardLook::kNormalText);
    EXPECT_EQ(cell.object().localPosition(), home);

    runFor(0.2);
    EXPECT_FLOAT_EQ(meter.Stamina, 0.0f);  // a wrong mark empties the meter

    tap(cell);  // still unmarked: it can be tapped again
    EXPECT_EQ(log.count(LogLevel::Info, "OOOOPS"), 2);
}

// Taking 50 from 30 would give -20, so the whole penalty is refused and the score stays 30 instead
// of dropping to 0. The event, the shake and the emptied meter do not depend on the penalty going
// through.
TEST_F(CardNumberViewTest, WrongMarkWithTooFewPointsIsStillTakenBackAndShaken) {
    score.manager.setScore(30);
    meter.Stamina = 0.5f;
    CardNumberView& cell = listenedCell(9);

    tap(cell);

    EXPECT_EQ(score.manager.score(), 30);  // the score manager refuses to go below 0
    EXPECT_EQ(events.unmarked.size(), 1u);
    step();
    EXPECT_EQ(cardscene::buttonNormal(cell), CardLook::kWrongButton);
    runFor(0.6);
    EXPECT_FLOAT_EQ(meter.Stamina, 0.0f);
}

// A second shake that took the displaced position as its home would leave the cell off its place
// for good. The starting score covers both penalties of 50.
TEST_F(CardNumberViewTest, SecondWrongTapMidShakeLeavesCellWhereItWas) {
    score.manager.setScore(500);
    CardNumberView& cell = listenedCell(9);
    const engine::Vec3 home = cell.object().localPosition();

    tap(cell);
    step(10);
    // Guards the setup: at a moment when the cell happened to be at home, the second tap would
    // prove nothing.
    ASSERT_NE(cell.object().localPosition(), home);  // mid-swing
    tap(cell);
    // Longer than a full shake of 0.4 s, so even one restarted by the second tap has finished.
    runFor(0.5);

    EXPECT_EQ(cell.object().localPosition(), home);
    EXPECT_EQ(cardscene::buttonNormal(cell), CardLook::kNormalButton);
}

// The end of a shake has to leave the look that fits the cell's state at that moment. Going back
// to the normal look regardless would wipe out a mark made 6 frames into the 24.
TEST_F(CardNumberViewTest, CellMarkedDuringItsOwnWrongShakeEndsInTheMarkedLook) {
    score.manager.setScore(500);
    CardNumberView& cell = listenedCell(9);
    tap(cell);  // not called yet: the wrong shake starts
    step(6);
    board.call(9);  // called meanwhile, and tapped again before the shake ends
    tap(cell);
    ASSERT_TRUE(cell._marked);
    runFor(0.5);
    EXPECT_EQ(cardscene::buttonNormal(cell), CardLook::kMarkedButton);
    EXPECT_EQ(cardscene::labelColor(cell), CardLook::kMarkedText);
}

// The number 64 is never called, so an ordinary tap would be a wrong mark. With a free daub the
// board is not asked at all, the cell pays 50 and the meter rises by 0.3, here from 0.5 to 0.8.
TEST_F(CardNumberViewTest, FreeDaubTapMarksUncalledNumberWithoutAskingTheBoard) {
    meter.isfreedaub = true;
    meter.Stamina = 0.5f;
    CardNumberView& cell = listenedCell(64, BingoLetter::O, 4);
    step();  // the cell copies the free-daub flag in its frame step
    ASSERT_TRUE(cell.issuperpower);

    tap(cell);

    EXPECT_EQ(board.checks, 0);
    EXPECT_TRUE(cell._marked);
    // The tap uses the free daub up on the meter, so it covers one cell only.
    EXPECT_FALSE(meter.isfreedaub);
    EXPECT_EQ(score.manager.score(), 50);
    EXPECT_EQ(score.manager.gamescore, 50);
    ASSERT_EQ(events.marked.size(), 1u);
    EXPECT_EQ(events.marked[0].Number(), 64);
    EXPECT_FALSE(log.has(LogLevel::Info, "OOOOPS"));
    runFor(0.6);
    EXPECT_FLOAT_EQ(meter.Stamina, 0.8f);

    step();
    EXPECT_FALSE(cell.issuperpower);  // the next tap is an ordinary one again
}

// The sum 0.8 + 0.3 = 1.1 is kept above full, as with an ordinary mark.
TEST_F(CardNumberViewTest, FreeDaubThatFillsTheMeterSetsItAtOnce) {
    meter.isfreedaub = true;
    meter.Stamina = 0.8f;
    CardNumberView& cell = listenedCell(64);
    step();

    tap(cell);

    EXPECT_FLOAT_EQ(meter.Stamina, 0.8f + 0.3f);
}

TEST_F(CardNumberViewTest, TapOnMarkedCellDoesNothing) {
    board.call(7);
    board.call(8);
    CardNumberView& cell = listenedCell(7);
    tap(cell);
    // Taken after the first tap, so the comparison shows that the second one returns before it
    // even asks the board.
    const int checks = board.checks;

    tap(cell);

    EXPECT_EQ(score.manager.score(), 100);
    EXPECT_EQ(board.checks, checks);
    EXPECT_EQ(events.marked.size(), 1u);
}

TEST_F(CardNumberViewTest, MarkWithNoListenerRaisesNothingAndSkipsTheFeedback) {
    board.call(7);
    board.call(8);
    // Added without listeners: the mark and its 100 points go through, but the pop haptic belongs
    // to raising Marked and stays silent.
    CardNumberView& cell = addCell(7);

    tap(cell);

    EXPECT_TRUE(cell._marked);
    EXPECT_EQ(score.manager.score(), 100);
    EXPECT_EQ(hapticCount("pop"), 0);
}

// Marks a number that was never called. Listeners still get Marked, so anything that reacts to
// that event runs for a forced mark as well.
TEST_F(CardNumberViewTest, ForceMarkMarksWithoutScoreMeterOrBoard) {
    meter.Stamina = 0.4f;
    CardNumberView& cell = listenedCell(21, BingoLetter::I, 0);

    cell.ForceMark();
    // Long enough for a meter tween to show up, so an unchanged 0.4 means that none was started.
    runFor(0.7);

    EXPECT_TRUE(cell._marked);
    EXPECT_EQ(cardscene::buttonNormal(cell), CardLook::kMarkedButton);
    EXPECT_EQ(events.marked.size(), 1u);
    EXPECT_EQ(score.manager.score(), 0);
    EXPECT_FLOAT_EQ(meter.Stamina, 0.4f);
    EXPECT_EQ(board.checks, 0);
}

// Daub sets the clock to the meter's TimeScaleinGame whatever the scale was before, so calling it
// during a pause ends the pause.
TEST_F(CardNumberViewTest, DaubRestoresTheGameSpeedEvenFromAPause) {
    meter.TimeScaleinGame = 1.4f;
    engine.clock().setTimeScale(0);
    CardNumberView& cell = addCell(33);

    // The flag is set by the caller before Daub, the order used throughout these tests.
    cell.daubbed = true;
    cell.Daub();

    EXPECT_FLOAT_EQ(engine.clock().timeScale(), 1.4f);
}

TEST_F(CardNumberViewTest, DaubShowsStarHidesNumberStopsInputAndPops) {
    CardNumberView& cell = addCell(33);
    ASSERT_FALSE(cell.star->object().activeSelf());  // the template hides it

    cell.daubbed = true;
    cell.Daub();

    EXPECT_TRUE(cell.star->object().activeSelf());
    EXPECT_FALSE(cell._text->object().activeSelf());
    EXPECT_FALSE(cell._button->interactable);
    // The normal and the disabled colour both take the daubed look because Daub also turns input
    // off. An ordinary mark leaves the disabled colour as it was.
    EXPECT_EQ(cell._button->colors.normal, CardLook::kDaubbed);
    EXPECT_EQ(cell._button->colors.disabled, CardLook::kDaubbed);
    EXPECT_EQ(cell._button->tint(), CardLook::kDaubbed);
    // The pop peaks at 1.2 after 0.2 s and is back at 1 by 0.45 s, so a change to its timing shows
    // up in both readings.
    runFor(0.2);
    EXPECT_FLOAT_EQ(cell.object().localScale().x, 1.2f);
    runFor(0.25);
    EXPECT_EQ(cell.object().localScale(), (engine::Vec3{1, 1, 1}));
}

// Reduced motion: in place of the shake and the pop, the cell cross-fades over 0.18 s into the
// look it returns to or ends in; the wrong look itself still shows on the first frame.
TEST_F(CardNumberViewTest, ReducedMotionCrossFadesTheLookInPlaceOfTheShakeAndThePop) {
    engine.tweens().setMotionReduced(true);
    score.manager.setScore(500);
    CardNumberView& cell = listenedCell(9);
    engine::Button& button = *cell._button;
    const engine::Vec3 home = cell.object().localPosition();
    // Kept for the check after the fade, which may borrow the button's state colours while it runs
    // but has to put them back.
    const engine::Color disabled = button.colors.disabled;
    // Strictly part of the way from a to b, along the channel that differs most.
    auto between = [](engine::Color c, engine::Color a, engine::Color b) {
        // Here d is the whole way from a to b in each colour channel and s is the part covered so
        // far. Alpha is left out.
        const float d[] = {b.r - a.r, b.g - a.g, b.b - a.b};
        const float s[] = {c.r - a.r, c.g - a.g, c.b - a.b};
        // Dividing by the widest channel avoids a zero or tiny divisor where two looks share a
        // channel. Going from 0.2 to 0.8 with the tint at 0.35 gives 0.15 / 0.6 = 0.25, which
        // counts as on the way.
        int most = 0;
        for (int i = 1; i < 3; ++i)
            if (std::abs(d[i]) > std::abs(d[most])) most = i;
        const float f = s[most] / d[most];
        return f > 0.05f && f < 0.95f;
    };

    tap(cell);
    step();
    EXPECT_EQ(cardscene::buttonNormal(cell), CardLook::kWrongButton);
    step(23);  // 0.4 s: the shake's time is over, the fade back starts
    EXPECT_EQ(cell.object().localPosition(), home);
    // Five frames are about 0.083 s, a little under half of the 0.18 s fade, so neither end colour
    // can be showing yet.
    step(5);
    EXPECT_TRUE(between(button.tint(), CardLook::kWrongButton, CardLook::kNormalButton));
    runFor(0.15);
    EXPECT_EQ(button.tint(), CardLook::kNormalButton);
    EXPECT_EQ(cardscene::labelColor(cell), CardLook::kNormalText);
    EXPECT_EQ(button.colors.disabled, disabled) << "the fade must give every state colour back";

    board.call(9);
    tap(cell);
    cell.daubbed = true;
    cell.Daub();
    // The mark shows at once and Daub then starts a new fade, so the blend runs from the marked
    // look, not the normal one. The star fades in alongside it through its alpha.
    step(5);
    EXPECT_TRUE(between(button.tint(), CardLook::kMarkedButton, CardLook::kDaubbed));
    EXPECT_GT(cell.star->color.a, 0.2f);
    EXPECT_LT(cell.star->color.a, 0.8f);
    EXPECT_EQ(cell.object().localScale(), (engine::Vec3{1, 1, 1})) << "no pop";
    runFor(0.5);
    EXPECT_EQ(button.tint(), CardLook::kDaubbed);
    EXPECT_EQ(button.colors.normal, CardLook::kDaubbed);
    EXPECT_EQ(button.colors.disabled, CardLook::kDaubbed);
    EXPECT_EQ(cell.star->color.a, 1);
    // Reached even when a check above fails, since EXPECT carries on where ASSERT would return
    // early with reduced motion still on.
    engine.tweens().setMotionReduced(false);
}

// A look applied while a cross-fade runs (a mark, a palette change) shows at once and stays.
TEST_F(CardNumberViewTest, ALookAppliedDuringACrossFadeWinsOverIt) {
    engine.tweens().setMotionReduced(true);
    score.manager.setScore(500);
    CardNumberView& cell = listenedCell(9);
    tap(cell);
    // 0.4 s of the wrong look plus 0.05 s, which is inside the 0.18 s fade back to normal.
    runFor(0.45);  // fading back from the wrong look
    board.call(9);
    tap(cell);
    EXPECT_EQ(cardscene::buttonNormal(cell), CardLook::kMarkedButton);
    // The old fade had about 0.13 s left. Waiting 0.3 s shows that it was stopped and did not go
    // on to paint the normal look over the mark.
    runFor(0.3);
    EXPECT_EQ(cell._button->tint(), CardLook::kMarkedButton);
    EXPECT_EQ(cardscene::labelColor(cell), CardLook::kMarkedText);
    engine.tweens().setMotionReduced(false);
}

TEST_F(CardNumberViewTest, LookChangesKeepPressedColourMultiplierAndFade) {
    board.call(7);
    board.call(8);
    CardNumberView& cell = listenedCell(7);
    engine::Button& button = *cell._button;
    // Values unlike those of any look, so replacing the whole colour block instead of only the
    // normal, highlighted and selected entries would be noticed.
    button.colors.pressed = engine::Color{0.1f, 0.2f, 0.3f, 1};
    button.colors.colorMultiplier = 1.5f;
    button.colors.fadeDuration_s = 0.25f;
    const engine::Color disabled = button.colors.disabled;

    tap(cell);

    EXPECT_EQ(button.colors.highlighted, CardLook::kMarkedButton);
    EXPECT_EQ(button.colors.selected, CardLook::kMarkedButton);
    EXPECT_EQ(button.colors.disabled, disabled);
    EXPECT_EQ(button.colors.pressed, (engine::Color{0.1f, 0.2f, 0.3f, 1}));
    EXPECT_FLOAT_EQ(button.colors.colorMultiplier, 1.5f);
    EXPECT_FLOAT_EQ(button.colors.fadeDuration_s, 0.25f);
}

// EnableInput reopens an ordinary cell but has to skip a daubed one, so switching a whole card off
// and on again cannot make a finished cell tappable.
TEST_F(CardNumberViewTest, InputSwitchesLeaveDaubedCellClosed) {
    CardNumberView& open = addCell(5);
    CardNumberView& daubed = addCell(6);
    daubed.daubbed = true;
    daubed.Daub();

    open.DisableInput();
    daubed.DisableInput();
    EXPECT_FALSE(open._button->interactable);
    open.EnableInput();
    daubed.EnableInput();

    EXPECT_TRUE(open._button->interactable);
    EXPECT_FALSE(daubed._button->interactable);
}

// The cell from addCell has already been initialized, so this call is the second one. It has to
// throw before it writes anything, or the number, the index and the label could disagree.
TEST_F(CardNumberViewTest, SecondInitializeThrowsAndKeepsTheFirstValues) {
    CardNumberView& cell = addCell(5, BingoLetter::B, 1);

    try {
        cell.Initialize(BingoLetter::O, 4, 70);
        FAIL() << "no error";
    } catch (const std::logic_error& e) {
        // Compared character by character, so the thrown text and this literal have to change
        // together.
        EXPECT_STREQ(e.what(), "CardNumberView already initialzied");
    }
    EXPECT_EQ(cell._number, 5);
    EXPECT_EQ(cell.Number(), 5);
    EXPECT_EQ(cell.VerticalIndex(), 1);
    EXPECT_EQ(cell._text->text(), "5");
}

TEST_F(CardNumberViewTest, InitializeShowsNumberAndFindsTheStar) {
    CardNumberView& cell = addCell(75, BingoLetter::O, 4);

    EXPECT_EQ(cell._text->text(), "75");
    ASSERT_TRUE(cell.star);
    // The star has to be the child at index 1 of the cell, so reordering the template's children
    // breaks this check.
    EXPECT_EQ(&cell.star->object(), cell.object().child(1));
}

}  // namespace
}  // namespace game
