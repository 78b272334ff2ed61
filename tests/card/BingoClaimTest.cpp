/*
 * Plays out claims on one card: cells are marked, a frame evaluates the lines, and a press of the
 * bingo button either claims the lines that qualify or counts as a bad claim. A good claim pays by
 * the time left, raises the meter and daubs the claimed cells one after another; a bad one costs
 * points, empties the meter and shakes the view. Lines are found only when a frame runs, so a test
 * steps between marking and pressing. Tables of cases cover the scores, lines, rewards and meter
 * levels.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "card/BingoCardView.h"
#include "card/BingoLine.h"
#include "platform/audio/AudioSystem.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Pointer.h"
#include "platform/ui/RectTransform.h"
#include "support/CardScene.h"
#include "support/CaseName.h"

namespace game {
namespace {

using engine::LogLevel;

struct Place {
    int row, column;
};

// The line built from the card's own numbers at these places, in this order.
BingoLine lineOf(const BingoCardView& card, const std::vector<Place>& places) {
    // Lines compare as ordered lists of numbers, so the order of the places matters: the same
    // cells in another order make a different line.
    BingoLine line;
    for (const Place& p : places)
        line.push_back(card.numbersOnCard()[p.row][p.column]);
    return line;
}

std::vector<Place> row(int r) {
    return {{r, 0}, {r, 1}, {r, 2}, {r, 3}, {r, 4}};
}
std::vector<Place> column(int c) {
    return {{0, c}, {1, c}, {2, c}, {3, c}, {4, c}};
}

class BingoClaimTest : public cardscene::ClaimSceneTest {
  protected:
    BingoCardView& card = addCard();

    // The clip is named so that goodSounds() can pick its plays out of the recording.
    BingoClaimTest() { card._winBingoAudioSource->clip = startscene::clip("bingo"); }

    // Marks every place but the free centre, which is marked from the start.
    void markAll(const std::vector<Place>& places) {
        for (const Place& p : places) {
            if (p.row != 2 || p.column != 2) mark(card, p.row, p.column);
        }
    }
    int winEvents = 0;
    void countWinEvents() {
        card.WinBingoStated().subscribe(
            this, [this](IBingoCardViewController&, const EventArgs&) { ++winEvents; });
    }
    int goodSounds() {
        int n = 0;
        for (const auto& p : engine.audio().recording()->played())
            n += p.clip == "bingo" ? 1 : 0;
        return n;
    }
};

// The centre alone completes nothing. The last check makes sure that the two pictures differ,
// without which comparing them would prove nothing here or in the later tests.
TEST_F(BingoClaimTest, FreshCardShowsTheNormalPictureAndHasNoLine) {
    step();

    EXPECT_FALSE(card.isbingoactive);
    EXPECT_TRUE(card.FullMarkedLines().empty());
    EXPECT_EQ(buttonPicture(card), card.normalsprite);
    EXPECT_NE(card.normalsprite, card.bingosprite);
}

// The penalty is 250 points: 1000 falls to 750, while 100 stays at 100, as it is neither cut to 0
// nor allowed to go negative.
struct BadClaimCase {
    const char* name;
    std::int32_t scoreBefore;
    std::int32_t scoreAfter;  // a penalty that would go below 0 is dropped whole
};

void PrintTo(const BadClaimCase& c, std::ostream* os) {
    *os << c.name;
}

// One case for each way the penalty can go. Everything else about a bad claim must be the same in
// both.
class BadClaimTest : public BingoClaimTest, public ::testing::WithParamInterface<BadClaimCase> {};

TEST_P(BadClaimTest, FreshCardPressLogsPenalisesEmptiesTheMeterAndShakesTheCamera) {
    const BadClaimCase& c = GetParam();
    countWinEvents();
    score.manager.setScore(c.scoreBefore);
    meter.Stamina = 0.6f;
    step();

    press(card);

    EXPECT_TRUE(log.has(LogLevel::Info, "Bad Bingo"));
    EXPECT_EQ(score.manager.score(), c.scoreAfter);
    // A penalty comes off the score but not off the tally of bingo rewards, which holds only what
    // good claims have paid.
    EXPECT_EQ(score.manager.bingoscore, 0);
    EXPECT_EQ(hapticCount("wrong"), 1);
    EXPECT_EQ(hapticCount("bingo"), 0);
    EXPECT_EQ(winEvents, 0);
    EXPECT_EQ(goodSounds(), 0);
    EXPECT_FALSE(log.hasContaining(LogLevel::Error, ""));

    // The shake moves the camera for 0.2 s, then leaves it where it rested.
    bool moved = false;
    // 0.2 s are 12 frames at 60 a second. These 11 lie within the shake, and the two after the
    // loop carry it past its end. Any single frame may find the camera at rest, so it is enough
    // that one does not.
    for (int frame = 0; frame < 11; ++frame) {
        step();
        moved = moved || !(camera.object().position() == engine::Vec3{});
    }
    EXPECT_TRUE(moved);
    step(2);
    EXPECT_EQ(camera.object().position(), (engine::Vec3{}));

    // With the 13 frames above this makes about 0.72 s, more than the 0.6 s the meter's picture
    // takes to fall.
    runFor(0.5);
    EXPECT_EQ(meter.Stamina, 0);  // the meter tween has ended at empty
    EXPECT_TRUE(card.DaubbedLines().empty());
    EXPECT_EQ(card.CountDaubbedNumbers(), 1);
}

INSTANTIATE_TEST_SUITE_P(Scores, BadClaimTest,
                         ::testing::Values(BadClaimCase{"score above the penalty", 1000, 750},
                                           BadClaimCase{"score below the penalty", 100, 100}),
                         [](const auto& info) { return support::caseName(info.param.name); });

// Adds a clip for the bad claim and ways to read the buzz and the toast. The tests of the base
// suite do not run again here: gtest ties a TEST_P to the suite it names, so this one has its own
// tests and its own instantiation.
class BadClaimCueTest : public BadClaimTest {
  protected:
    BadClaimCueTest() { card._badBingoAudioSource->clip = startscene::clip("wrong"); }
    int buzzes() {
        int n = 0;
        for (const auto& p : engine.audio().recording()->played())
            n += p.clip == "wrong" ? 1 : 0;
        return n;
    }
    // The toast's label is expected as the first child of the panel; moving it in the card would
    // break this.
    std::string toastText() {
        return card._badBingoPanel->children().front()->get<engine::Label>()->text();
    }
};

// The player sees and hears why nothing paid, whether or not the penalty was taken.
TEST_P(BadClaimCueTest, BadClaimBuzzesShakesCardAndButtonForFourTenthsAndShowsTheToast) {
    score.manager.setScore(GetParam().scoreBefore);
    step();
    engine::SceneObject& panel = *card._numbersPanel;
    engine::SceneObject& button = card._bingoButton->object();
    // Local positions are compared, since the panel and the button are each shaken about their own
    // place in their parent.
    const engine::Vec3 panelRest = panel.localPosition(), buttonRest = button.localPosition();

    press(card);

    EXPECT_EQ(buzzes(), 1);
    EXPECT_TRUE(card._badBingoPanel->activeSelf());
    EXPECT_EQ(toastText(), "Not a bingo");
    float panelMoved = 0, buttonMoved = 0;
    for (int frame = 0; frame < 22; ++frame) {  // 0.37 s
        step();
        panelMoved = std::max(panelMoved, std::abs(panel.localPosition().x - panelRest.x));
        buttonMoved = std::max(buttonMoved, std::abs(button.localPosition().x - buttonRest.x));
    }
    // A clear shake: several units, not a pixel or two.
    EXPECT_GT(panelMoved, 6);
    EXPECT_GT(buttonMoved, 6);
    // 25 frames are 0.417 s, so both shakes are over and both objects must be back exactly, not
    // nearly, where they were.
    step(3);  // past 0.4 s
    EXPECT_EQ(panel.localPosition(), panelRest);
    EXPECT_EQ(button.localPosition(), buttonRest);
    EXPECT_TRUE(card._badBingoPanel->activeSelf());
    // The toast is timed from the press. About 0.4 s have passed, so waiting for the rest and 0.05
    // s more ends just after it should close.
    runFor(BingoCardView::kBadClaimToast_s - 0.4 + 0.05);
    EXPECT_FALSE(card._badBingoPanel->activeSelf());
    EXPECT_EQ(score.manager.score(), GetParam().scoreAfter);  // the cue never changes a score
}

// The toast's time starts afresh with each bad claim. The first claim's timer runs out during the
// second wait and must not close the panel that the second claim now holds open. At 1.3 s after
// the second claim the toast has to be gone.
TEST_P(BadClaimCueTest, SecondBadClaimDuringTheToastKeepsItForItsOwnTimeAndShakesFromRest) {
    score.manager.setScore(GetParam().scoreBefore);
    step();
    engine::SceneObject& panel = *card._numbersPanel;
    const engine::Vec3 rest = panel.localPosition();
    press(card);
    runFor(0.8);
    press(card);
    runFor(0.8);  // 1.6 s after the first claim, 0.8 s after the second
    EXPECT_TRUE(card._badBingoPanel->activeSelf());
    EXPECT_EQ(panel.localPosition(), rest);
    runFor(0.5);
    EXPECT_FALSE(card._badBingoPanel->activeSelf());
    EXPECT_EQ(buzzes(), 2);
}

INSTANTIATE_TEST_SUITE_P(Scores, BadClaimCueTest,
                         ::testing::Values(BadClaimCase{"penalty taken", 1000, 750},
                                           BadClaimCase{"penalty dropped", 100, 100}),
                         [](const auto& info) { return support::caseName(info.param.name); });

TEST_F(BingoClaimTest, BadClaimToastLetsTapsThroughToTheCard) {
    step();
    press(card);
    step();
    const engine::Vec2 centre = card._badBingoPanel->get<engine::RectTransform>()->worldCenter();
    // The toast is on screen at this point but must not be what a tap hits, or it would block the
    // cells beneath it while it shows.
    EXPECT_NE(engine::raycast(scene(), centre).target, card._badBingoPanel->get<engine::Graphic>());
}

// The level drops to 0 within the press, so a mark made right after counts from empty. Only the
// picture takes 0.6 s: halfway through, OutCubic has covered 1 - 0.5 cubed = 0.875 of the way,
// leaving about 0.1 of the 0.8, well under the limit of 0.4.
TEST_F(BingoClaimTest, BadClaimEmptiesTheMeterAtOnceAndItsPictureFallsOverSixTenths) {
    meter.SetStamina(0.8f);
    step();
    press(card);
    EXPECT_EQ(meter.Stamina, 0);

    runFor(0.3);
    EXPECT_GT(meter.ShownStamina(), 0);
    EXPECT_LT(meter.ShownStamina(), 0.8f * 0.5f);  // OutCubic: most of the fall comes first
    runFor(0.3);
    EXPECT_EQ(meter.ShownStamina(), 0);
}

// The shake is the one part that needs a camera. Its absence is logged as an error and must not
// stop the penalty or the haptic: 500 falls to 250.
TEST_F(BingoClaimTest, BadClaimWithoutAMainCameraLogsTheErrorAndStillPenalises) {
    scene().destroy(camera.object());
    score.manager.setScore(500);
    step();

    press(card);

    EXPECT_TRUE(log.has(LogLevel::Error, "No main camera found in the scene."));
    EXPECT_TRUE(log.has(LogLevel::Info, "Bad Bingo"));
    EXPECT_EQ(score.manager.score(), 250);
    EXPECT_EQ(hapticCount("wrong"), 1);
}

// The tag alone is not enough: the camera is looked up among active objects, so a hidden one gives
// the same error as a missing one.
TEST_F(BingoClaimTest, CameraTaggedButHiddenCountsAsNoMainCamera) {
    camera.object().setActive(false);
    step();

    press(card);

    EXPECT_TRUE(log.has(LogLevel::Error, "No main camera found in the scene."));
}

// The second shake begins while the camera is displaced. If it took that position for the camera's
// rest, the camera would stay off centre afterwards.
TEST_F(BingoClaimTest, QuickSecondBadClaimStillLeavesTheCameraAtRest) {
    step();
    press(card);
    step(3);
    press(card);  // while the first shake still runs
    runFor(0.5);

    EXPECT_EQ(camera.object().position(), (engine::Vec3{}));
}

// The free centre is the fifth cell of this row, so four marks complete it, and three marks must
// leave the button's picture as it was.
TEST_F(BingoClaimTest, RowTwoQualifiesWithinAFrameOfItsFourthMark) {
    card.DisableCard();  // evaluation goes on while the card takes no input
    mark(card, 2, 0);
    mark(card, 2, 1);
    mark(card, 2, 3);
    step();
    ASSERT_FALSE(card.isbingoactive);
    EXPECT_EQ(buttonPicture(card), card.normalsprite);

    mark(card, 2, 4);
    step();

    EXPECT_TRUE(card.isbingoactive);
    EXPECT_EQ(buttonPicture(card), card.bingosprite);
    ASSERT_EQ(card.FullMarkedLines().size(), 1u);
    EXPECT_EQ(card.FullMarkedLines()[0], lineOf(card, row(2)));
}

// A line given by its cells, with the log text it causes. Only the two diagonals write one, and
// the null in the other cases means that neither text may appear.
struct LineCase {
    const char* name;
    std::vector<Place> places;  // in the line's own order
    const char* logLine;        // written while it qualifies, or null
};

void PrintTo(const LineCase& c, std::ostream* os) {
    *os << c.name;
}

class EachLineTest : public BingoClaimTest, public ::testing::WithParamInterface<LineCase> {};

// markAll leaves out the centre, so a line through it needs four marks. The check that one line
// qualifies also shows that no cell is counted towards a neighbouring line.
TEST_P(EachLineTest, MarkedAloneItIsTheOneQualifyingLineInItsOwnOrder) {
    const LineCase& c = GetParam();
    markAll(c.places);

    step();

    ASSERT_EQ(card.FullMarkedLines().size(), 1u);
    EXPECT_EQ(card.FullMarkedLines()[0], lineOf(card, c.places));
    for (const char* line : {"Here 1 ", "Here 2 "}) {
        // Exactly one frame has run, and a qualifying diagonal logs once a frame, so the count is
        // 1 or 0. The text is turned into a string because comparing the pointers would not
        // compare the letters.
        const int expected = c.logLine != nullptr && std::string(c.logLine) == line ? 1 : 0;
        EXPECT_EQ(log.count(LogLevel::Info, line), expected) << line;
    }
}

// Builds the thirteen lines: five rows, five columns, two diagonals and the four corners. The
// names are string literals because LineCase keeps only a pointer to them.
std::vector<LineCase> lineCases() {
    std::vector<LineCase> cases;
    static const char* const rows[] = {"row 0", "row 1", "row 2", "row 3", "row 4"};
    static const char* const columns[] = {"column 0", "column 1", "column 2", "column 3",
                                          "column 4"};
    for (int i = 0; i < 5; ++i)
        cases.push_back({rows[i], row(i), nullptr});
    for (int i = 0; i < 5; ++i)
        cases.push_back({columns[i], column(i), nullptr});
    cases.push_back(
        {"diagonal from top left", {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}}, "Here 1 "});
    cases.push_back(
        {"diagonal from top right", {{0, 4}, {1, 3}, {2, 2}, {3, 1}, {4, 0}}, "Here 2 "});
    cases.push_back({"four corners", {{0, 0}, {4, 4}, {0, 4}, {4, 0}}, nullptr});
    return cases;
}

// The case names contain spaces, which gtest does not accept in a test name, so they go through
// caseName first.
INSTANTIATE_TEST_SUITE_P(Lines, EachLineTest, ::testing::ValuesIn(lineCases()),
                         [](const auto& info) { return support::caseName(info.param.name); });

// The corners are listed by opposite pairs, top left with bottom right and then top right with
// bottom left, and the line has four numbers where the others have five.
TEST_F(BingoClaimTest, FourCornersQualifyAsOneLineOfFourInCornerOrder) {
    mark(card, 0, 0);
    mark(card, 4, 4);
    mark(card, 0, 4);
    mark(card, 4, 0);
    step();

    ASSERT_EQ(card.FullMarkedLines().size(), 1u);
    const BingoLine& corners = card.FullMarkedLines()[0];
    const auto& n = card.numbersOnCard();
    EXPECT_EQ(corners, (BingoLine{n[0][0], n[4][4], n[0][4], n[4][0]}));
    EXPECT_EQ(corners.size(), 4u);
}

TEST_F(BingoClaimTest, DiagonalLogsItsLineEveryFrameUntilClaimed) {
    markAll({{0, 0}, {1, 1}, {3, 3}, {4, 4}});
    step(3);
    EXPECT_EQ(log.count(LogLevel::Info, "Here 1 "), 3);

    // Claiming takes the diagonal out of the evaluation, so three more frames add nothing to the
    // three entries already logged.
    press(card);
    step(3);
    EXPECT_EQ(log.count(LogLevel::Info, "Here 1 "), 3);
    EXPECT_EQ(log.count(LogLevel::Info, "Here 2 "), 0);
}

// The reward is for the press and not for each line: 30 s left pay 300 once, with one event and
// one sound, although both lines are taken as claimed. They are kept in the order of evaluation,
// rows before columns.
TEST_F(BingoClaimTest, TwoLinesBeforeOnePressAreBothClaimedAndPayOneReward) {
    countWinEvents();
    clock.timer.timeRemaining = 30;
    markAll(row(0));
    markAll(column(0));
    step();
    ASSERT_EQ(card.FullMarkedLines().size(), 2u);

    press(card);

    EXPECT_EQ(score.manager.score(), 300);
    EXPECT_EQ(score.manager.bingoscore, 300);
    EXPECT_EQ(winEvents, 1);
    EXPECT_EQ(goodSounds(), 1);
    ASSERT_EQ(card.DaubbedLines().size(), 2u);
    EXPECT_EQ(card.DaubbedLines()[0], lineOf(card, row(0)));
    EXPECT_EQ(card.DaubbedLines()[1], lineOf(card, column(0)));
    EXPECT_FALSE(log.has(LogLevel::Info, "Bad Bingo"));

    // Daubing one line takes four gaps of 0.15 s, or 0.6 s. Both lines are done within 0.7 s only
    // because they are daubed side by side; one after the other would need at least 1.2 s.
    runFor(0.7);
    // Nine cells, [0, 0] shared, and the centre.
    EXPECT_EQ(card.CountDaubbedNumbers(), 10);
    EXPECT_FALSE(card.isbingoactive);
    EXPECT_EQ(buttonPicture(card), card.normalsprite);
}

// Ten times -0.1 s would be a reward of -1. It must come to 0 in the score and in the tally alike,
// and since the line was good, no penalty is booked either.
TEST_F(BingoClaimTest, ClaimBelowZeroKeepsTheTalliesAddingUpToTheScore) {
    score.manager.setScore(500);
    clock.timer.timeRemaining = -0.1f;
    markAll(row(2));
    step();
    press(card);
    runFor(1.5);
    EXPECT_EQ(score.manager.score(), 500);
    EXPECT_EQ(score.manager.bingoscore, 0);
    EXPECT_EQ(score.manager.penalties, 0);
}

// A time left on the clock and the points it pays. The clock is set before the frame that
// evaluates the line and keeps its value through it, which the exact halves depend on.
struct RewardCase {
    const char* name;
    float timeRemaining_s;
    std::int32_t reward;
};

void PrintTo(const RewardCase& c, std::ostream* os) {
    *os << c.name;
}

class RewardTest : public BingoClaimTest, public ::testing::WithParamInterface<RewardCase> {};

// Both checks are needed: the score starts at 0 here, so score and bingo tally must show the same
// reward.
TEST_P(RewardTest, RewardIsTenPerSecondLeftRoundedHalfToEvenInSinglePrecision) {
    const RewardCase& c = GetParam();
    clock.timer.timeRemaining = c.timeRemaining_s;
    markAll(row(2));
    step();

    press(card);

    EXPECT_EQ(score.manager.score(), c.reward);
    EXPECT_EQ(score.manager.bingoscore, c.reward);
}

INSTANTIATE_TEST_SUITE_P(
    Rewards, RewardTest,
    ::testing::Values(RewardCase{"122.5 rounds down to even", 12.25f, 122},
                      RewardCase{"127.5 rounds up to even", 12.75f, 128},
                      RewardCase{"a whole clock", 120, 1200},
                      // 0.05f times 10 is exactly 0.5 in single precision, just above in double.
                      RewardCase{"product formed in single precision", 0.05f, 0},
                      RewardCase{"just under a half", 3.04f, 30},
                      // The clock's last frame can count past 0: a claim then pays nothing.
                      RewardCase{"clock just below zero pays nothing", -0.1f, 0}),
    [](const auto& info) { return support::caseName(info.param.name); });

// Once claimed, a line no longer counts, so pressing again without a new one is punished: 1000 +
// 100 for the ten seconds left, then - 250, gives 850. The tally keeps the 100 already paid.
TEST_F(BingoClaimTest, PressingAgainRightAfterAGoodClaimIsABadClaim) {
    clock.timer.timeRemaining = 10;
    score.manager.setScore(1000);
    markAll(row(2));
    step();
    press(card);
    ASSERT_EQ(score.manager.score(), 1100);

    step();
    press(card);

    EXPECT_TRUE(log.has(LogLevel::Info, "Bad Bingo"));
    EXPECT_EQ(score.manager.score(), 850);
    EXPECT_EQ(score.manager.bingoscore, 100);
    EXPECT_EQ(card.DaubbedLines().size(), 1u);
}

// The press itself has to clear the list of qualifying lines. If that were left to the next frame,
// the second press would still find the row and be paid 100 again.
TEST_F(BingoClaimTest, SecondPressInTheSameFrameDoesNotClaimTheLinesTwice) {
    clock.timer.timeRemaining = 10;
    score.manager.setScore(1000);
    markAll(row(2));
    step();

    press(card);
    press(card);  // before any frame re-evaluates

    EXPECT_EQ(score.manager.bingoscore, 100);
    EXPECT_EQ(card.DaubbedLines().size(), 1u);
    EXPECT_TRUE(log.has(LogLevel::Info, "Bad Bingo"));
    EXPECT_EQ(score.manager.score(), 850);
}

// Claimed cells go on counting as marked for other lines, so the column completes with the help of
// a cell that was already used. The row does not come back with it.
TEST_F(BingoClaimTest, LineSharingCellsWithAClaimedLineQualifiesOnItsOwn) {
    markAll(row(2));
    step();
    press(card);
    step();
    ASSERT_FALSE(card.isbingoactive);

    markAll(column(0));  // [2, 0] is in the claimed row
    step();

    ASSERT_EQ(card.FullMarkedLines().size(), 1u);
    EXPECT_EQ(card.FullMarkedLines()[0], lineOf(card, column(0)));
}

// Meter levels before and after a good claim. The claim is worth 0.5 and then 0.2 more, and
// whether the sum reaches 1 decides if the second part is animated.
struct MeterCase {
    const char* name;
    float before;
    float end;     // where it settles
    bool tweened;  // false: set at once
};

void PrintTo(const MeterCase& c, std::ostream* os) {
    *os << c.name;
}

class MeterTest : public BingoClaimTest, public ::testing::WithParamInterface<MeterCase> {};

// The level takes its final value within the press, while the picture jumps by 0.5 and travels the
// last 0.2 over 0.6 s. From 0.2 the picture shows 0.7 at once and settles at 0.9. From 0.4 the sum
// is 1.1, so there is no tween and the full meter is emptied on the next frame.
TEST_P(MeterTest, GoodClaimAddsHalfAtOnceThenReachesOldPlusSevenTenths) {
    const MeterCase& c = GetParam();
    meter.SetStamina(c.before);
    markAll(row(2));
    step();

    press(card);

    if (c.tweened) {
        EXPECT_EQ(meter.Stamina, c.end);  // the level at once; the picture follows
        EXPECT_EQ(meter.ShownStamina(), c.before + 0.5f);
        runFor(0.3);
        EXPECT_GT(meter.ShownStamina(), c.before + 0.5f);
        EXPECT_LT(meter.ShownStamina(), c.end);
        runFor(0.3);
        EXPECT_EQ(meter.ShownStamina(), c.end);
    } else {
        EXPECT_EQ(meter.Stamina, c.end);
        step();  // a full meter offers its power-up and empties at the next frame
        EXPECT_EQ(meter.Stamina, 0);
        // Waits out the length of a raise, so a tween left running would show by lifting the
        // emptied meter again.
        runFor(0.6);
        EXPECT_EQ(meter.Stamina, 0);
    }
}

// The ends are written as sums in the order the claim adds them, because the checks compare
// exactly and another order may round to a different float.
INSTANTIATE_TEST_SUITE_P(Levels, MeterTest,
                         ::testing::Values(MeterCase{"empty meter tweens", 0, 0.5f + 0.2f, true},
                                           MeterCase{"below the top tweens", 0.2f,
                                                     0.2f + 0.5f + 0.2f, true},
                                           MeterCase{"reaching the top is set at once", 0.4f,
                                                     0.4f + 0.5f + 0.2f, false}),
                         [](const auto& info) { return support::caseName(info.param.name); });

// After three frames the picture is below 0.15. Counting from it would give less than 0.85 and no
// power-up, while counting from the level of 0.3 fills the meter. The number of offers therefore
// shows which of the two was used.
TEST_F(BingoClaimTest, AClaimDuringTheMetersTweenCountsFromWhereTheLastRaiseSetIt) {
    int offers = 0;
    meter.PowerupOffered.subscribe(&offers, [&offers](std::int32_t) { ++offers; });
    markAll(row(2));
    meter.TweenStamina(0.3f, 0.6f);  // a mark's raise, its picture still near the bottom
    step(3);
    ASSERT_LT(meter.ShownStamina(), 0.15f);

    press(card);

    // 0.3 + 0.5 + 0.2 reaches the top: set at once, and the power-up is offered.
    EXPECT_FLOAT_EQ(meter.Stamina, 0.3f + 0.5f + 0.2f);
    step();
    EXPECT_EQ(offers, 1);
}

TEST_F(BingoClaimTest, GoodClaimPlaysTheSoundAtTheStoredEffectsLevelThenStarsAndHaptic) {
    countWinEvents();
    // The stored level is set before the claim, and the recorded volume must follow it and not the
    // source's own setting.
    engine.prefs().setFloat("sfx_volume", 0.4f);
    markAll(row(2));
    step();

    press(card);

    ASSERT_EQ(goodSounds(), 1);
    const auto& played = engine.audio().recording()->played().back();
    EXPECT_EQ(played.clip, "bingo");
    EXPECT_FLOAT_EQ(played.volume, 0.4f);
    // The sound goes through the source's own clip and is not a one-shot.
    EXPECT_FALSE(played.oneShot);
    EXPECT_EQ(winEvents, 1);
    EXPECT_TRUE(stars.activeSelf());
    EXPECT_EQ(hapticCount("bingo"), 1);
    EXPECT_EQ(hapticCount("wrong"), 0);
    // Claiming a line is not winning the card: the outcome flags stay down and play goes on.
    EXPECT_FALSE(card.IsWinBingo());
    EXPECT_FALSE(card.Finished());
}

TEST_F(BingoClaimTest, GoodClaimWithoutAStoredLevelPlaysAtFullVolume) {
    markAll(row(2));
    step();

    press(card);

    ASSERT_EQ(goodSounds(), 1);
    EXPECT_FLOAT_EQ(engine.audio().recording()->played().back().volume, 1);
}

// Watches the row frame by frame and notes when each cell's turn comes, starting with the first
// cell in the frame of the press. The four gaps place the last cell at about 0.6 s, and the 45
// frames watched are 0.75 s.
TEST_F(BingoClaimTest, ClaimedCellsAreDaubedOneAfterAnotherFifteenHundredthsApart) {
    runFor(0.5);  // the centre's own pop at creation is over
    markAll(row(2));
    step();
    press(card);

    // The frame, counted from the press, on which each cell was daubed; the centre, daubed from
    // the start, shows its turn by popping again.
    std::vector<int> daubedAt(5, -1);
    for (int frame = 0; frame <= 45; ++frame) {
        for (int c = 0; c < 5; ++c) {
            const CardNumberView& cell = *card.cellAt(2, c);
            // A scale above 1 is the sign of a pop. The centre needs this because its daubbed flag
            // has been set since creation and would read as a turn on frame 0.
            const bool turn = c == 2 ? cell.object().localScale().x > 1 : cell.daubbed;
            if (daubedAt[c] < 0 && turn) daubedAt[c] = frame;
        }
        step();
    }
    // 0.15 s is nine frames at 60 a second; a wait never ends before its time. The centre's pop
    // shows in its daub's frame, whose tweens step after the routines.
    const int earliest[] = {0, 9, 18, 27, 36};
    for (int c = 0; c < 5; ++c) {
        EXPECT_GE(daubedAt[c], earliest[c]) << c;
        // One frame of slack covers a wait that ends just after a frame has looked, and the
        // centre's pop.
        EXPECT_LE(daubedAt[c], earliest[c] + 1) << c;
    }
    EXPECT_FALSE(card.cellAt(2, 4)->_button->interactable);
}

TEST_F(BingoClaimTest, CellDestroyedWhileItsLineIsDaubedIsSkippedAndTheRestAreDaubed) {
    // The daubing routine holds the line's cells by Ref: a cell gone before its turn reads empty.
    markAll(row(2));
    step();
    press(card);
    // The cell is destroyed right after the press, long before its turn at 0.45 s, so the routine
    // is under way and meets the gap later. The reference must not be used after this.
    CardNumberView& gone = *card.cellAt(2, 3);
    scene().destroy(gone.object());
    runFor(1);

    EXPECT_EQ(card.cellAt(2, 3), nullptr);
    // The last cell matters most: it comes after the gap, so it shows that the routine went on and
    // did not stop there.
    for (int c : {0, 1, 4})
        EXPECT_TRUE(card.cellAt(2, c)->daubbed) << c;
}

}  // namespace
}  // namespace game
