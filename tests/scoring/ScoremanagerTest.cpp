/*
 * Checks how a score change passes through Scoremanager in stages. AddScore changes score() inside
 * the call or refuses the whole amount. An accepted amount other than zero then travels as a
 * pop-up under the canvas, and its landing adds that amount to finalscore and starts the label
 * counting up. The tests share one fixture scene and step it by whole frames, so a landing can be
 * checked on the frame before it is due and on the frame itself. Flights run on game time, so the
 * frame counts hold for a time scale of 1.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Label.h"
#include "scoring/Scoremanager.h"
#include "support/CaseName.h"
#include "support/EngineFixture.h"
#include "support/MatchScene.h"

namespace game {
namespace {

using matchscene::ScoreScene;

// Every pop-up takes 0.5 s to rise and 0.4 s to fly, so at 60 frames a second it lands on the
// 54th frame after its AddScore; the label's count-up then takes 15 more (0.25 s).
constexpr int kLandingFrame = 54;
constexpr int kCountFrames = 15;

class ScoremanagerTest : public EngineTest {
  protected:
    ScoreScene s = matchscene::addScoreScene(scene());

    // The result is in sibling order. A pop-up moves to the end of the canvas children when it is
    // shown, so the first entry is the one longest in flight, and tests that index the result rely
    // on that.
    std::vector<engine::SceneObject*> popups() const {
        std::vector<engine::SceneObject*> out;
        for (engine::SceneObject* child : s.canvas.children()) {
            // Landed pop-ups wait hidden for reuse: only the shown ones are in flight.
            if (child->name() == "ScorePopup" && !child->destroyRequested() && child->activeSelf())
                out.push_back(child);
        }
        return out;
    }
    // There is no null check: the pop-up must carry a Label on itself or below it.
    static const engine::Label& labelOf(const engine::SceneObject& popup) {
        return *popup.getInChildren<engine::Label>(true);
    }
    static float alphaOf(const engine::SceneObject& popup) {
        return popup.get<engine::CanvasGroup>()->alpha;
    }
    int countLines(const char* text) const { return log.count(engine::LogLevel::Info, text); }
};

// One starting score and one amount, with what must hold before any frame passes. Rows with an
// empty popupText leave the colour as {} because it is not compared for them.
struct AddCase {
    const char* name;
    int startScore;
    int amount;
    bool accepted;
    int score;              // right after the call
    int penalties;          // right after the call
    const char* popupText;  // empty: no pop-up
    engine::Color popupColor;
};
// ctest lists the case by its name, not a byte dump.
inline void PrintTo(const AddCase& c, std::ostream* os) {
    *os << c.name;
}

class ScoreChangeTest : public ScoremanagerTest, public ::testing::WithParamInterface<AddCase> {};

// No frame is stepped here, so everything checked happens inside AddScore. From 30, a change of
// -50 would give -20 and is dropped whole, not cut to -30; from 50 it gives exactly 0 and is
// taken.
TEST_P(ScoreChangeTest, ChangeAppliesAtOnceOrIsDroppedWholeBelowZero) {
    const AddCase& c = GetParam();
    s.manager.setScore(c.startScore);
    s.manager.AddScore(c.amount, s.origin);

    EXPECT_EQ(s.manager.score(), c.score);
    EXPECT_EQ(s.manager.penalties, c.penalties);
    // Zero even in rows with a starting score: setScore leaves finalscore alone, and the pop-up
    // has not landed yet.
    EXPECT_EQ(s.manager.finalscore, 0);
    EXPECT_EQ(countLines("Score will Be Minus"), c.accepted ? 0 : 1);
    EXPECT_EQ(countLines("Add Score"), c.accepted ? 1 : 0);
    // Both the refused row and the zero row end here. They differ in the log: zero counts as
    // accepted.
    if (*c.popupText == '\0') {
        EXPECT_TRUE(popups().empty());
        return;
    }
    ASSERT_EQ(popups().size(), 1u);
    const engine::SceneObject& popup = *popups().front();
    EXPECT_TRUE(popup.activeSelf());
    EXPECT_EQ(alphaOf(popup), 0.0f);
    EXPECT_EQ(labelOf(popup).text(), c.popupText);
    EXPECT_EQ(labelOf(popup).color, c.popupColor);
}

// In the limit row the sum would pass the largest 32-bit int by 53, so the score gains just 47
// while the pop-up still shows the full +100.
INSTANTIATE_TEST_SUITE_P(
    Amounts, ScoreChangeTest,
    ::testing::Values(
        AddCase{"penalty below zero is refused", 30, -50, false, 30, 0, "", {}},
        AddCase{"penalty down to zero is taken", 50, -50, true, 0, -50, "-50", ScoreScene::kMinus},
        AddCase{"zero is logged and shows nothing", 40, 0, true, 40, 0, "", {}},
        AddCase{"reward shows with a plus", 0, 100, true, 100, 0, "+100", ScoreScene::kPlus},
        AddCase{"reward near the limit stops at the largest score", 2147483600, 100, true,
                2147483647, 0, "+100", ScoreScene::kPlus}),
    [](const auto& info) { return support::caseName(info.param.name); });

TEST_F(ScoremanagerTest, PopupRisesFromTheOriginFliesToThePanelAndCountsUpTheLabel) {
    s.manager.AddScore(100, s.origin);
    engine::SceneObject& popup = *popups().at(0);
    EXPECT_EQ(popup.position(), s.origin.object().position());
    const float y0 = popup.localPosition().y;

    step(30);  // the rise: from 145 below where it was earned to 145 above, fading in
    EXPECT_FLOAT_EQ(popup.localPosition().y, y0 + 145);
    EXPECT_FLOAT_EQ(alphaOf(popup), 1.0f);
    EXPECT_EQ(s.manager.finalscore, 0);

    // 54 - 30 - 1 = 23 frames, which stops on frame 53, the last one in flight.
    step(kLandingFrame - 30 - 1);
    EXPECT_EQ(s.manager.finalscore, 0);
    step();
    EXPECT_EQ(s.manager.finalscore, 100);
    EXPECT_EQ(popup.position(), s.panel.object().position());
    // The landing moves finalscore in one jump; the label trails behind it.
    EXPECT_EQ(s.label.text(), "0");

    step();  // the count-up starts with the next frame
    EXPECT_GT(std::stoi(s.label.text()), 0);
    // 15 / 2 is 7 in whole numbers and one frame is already done, so this reaches frame 7 of 15.
    // OutCubic gives 1 - (8/15)^3, about 0.85, so the label is near 85.
    step(kCountFrames / 2 - 1);
    const int halfway = std::stoi(s.label.text());
    EXPECT_GT(halfway, 50);  // OutCubic: most of the way by half time
    EXPECT_LT(halfway, 100);
    step(kCountFrames - kCountFrames / 2);
    EXPECT_EQ(s.label.text(), "100");
    // 1 + 6 + 8 + 3 = 18 frames since the landing, which is the 0.3 s of the fade.
    step(3);                        // the sideways fade (0.3 s from the landing) outlasts the count
    EXPECT_TRUE(popups().empty());  // faded out sideways and put away
}

TEST_F(ScoremanagerTest, ALandedPopupIsReusedLookingNewAndOnTopOfLaterSiblings) {
    const auto children = [&] { return s.canvas.children().size(); };
    s.manager.AddScore(100, s.origin);
    step();
    // The pointer is kept past the landing, which works because a landed pop-up is hidden and not
    // destroyed.
    engine::SceneObject* first = popups().at(0);
    // Two seconds cover the 0.9 s flight and the 0.3 s fade after it.
    runFor(2);
    ASSERT_TRUE(popups().empty());
    const size_t kept = children();
    // The banner becomes the last sibling, after the hidden pop-up. Reuse has to move the pop-up
    // to the end again, or the banner would cover it.
    s.canvas.scene().create({.name = "Banner"}).setParent(&s.canvas, false);  // made later

    s.manager.AddScore(-50, s.origin);
    ASSERT_EQ(popups().size(), 1u);
    EXPECT_EQ(popups()[0], first) << "a new copy was made";
    EXPECT_EQ(children(), kept + 1) << "only the banner is new";
    EXPECT_EQ(s.canvas.children().back(), first) << "drawn under the later banner";
    EXPECT_EQ(first->position(), s.origin.object().position());
    EXPECT_EQ(alphaOf(*first), 0.0f);
    EXPECT_EQ(labelOf(*first).text(), "-50");
    EXPECT_EQ(labelOf(*first).color, s.manager.minuscolor);
    // It flies the whole way again: the first flight's tweens are gone.
    step(kLandingFrame);
    // The first landing's 100 plus this one's -50.
    EXPECT_EQ(s.manager.finalscore, 50);
    EXPECT_EQ(first->position(), s.panel.object().position());
}

// Reuse must pass over a pop-up that is still flying. Taking one would cut its flight short, and
// its 100 would be missing from the 300.
TEST_F(ScoremanagerTest, PopupsInFlightAtOnceEachGetTheirOwnCopy) {
    for (int i = 0; i < 3; ++i)
        s.manager.AddScore(100, s.origin);
    step();
    const auto flying = popups();
    ASSERT_EQ(flying.size(), 3u);
    EXPECT_NE(flying[0], flying[1]);
    EXPECT_NE(flying[1], flying[2]);
    runFor(2);
    EXPECT_EQ(s.manager.finalscore, 300);
    EXPECT_TRUE(popups().empty());
}

TEST_F(ScoremanagerTest, PopupsLandInTheOrderOfTheirCalls) {
    s.manager.AddScore(100, s.origin);
    step();
    s.manager.AddScore(-50, s.origin);
    // The first pop-up is now on frame 54 and the second on frame 53. score() is already 50, so
    // the 100 shows that a landing adds its own amount and does not copy the score.
    step(kLandingFrame - 1);
    EXPECT_EQ(s.manager.finalscore, 100);
    step();
    EXPECT_EQ(s.manager.finalscore, 50);
    // Two count-ups overlap, one towards 100 and one towards 50. The later one must have the last
    // word on the label.
    step(kCountFrames + 1);
    EXPECT_EQ(s.label.text(), "50");  // the last count-up started ends on the newest total
}

// The order of the calls matters: -50 first would be refused at a score of 0.
TEST_F(ScoremanagerTest, TwoCallsInOneFrameBothFlyAndLandTogether) {
    s.manager.AddScore(100, s.origin);
    s.manager.AddScore(-50, s.origin);
    ASSERT_EQ(popups().size(), 2u);
    EXPECT_EQ(labelOf(*popups()[0]).text(), "+100");
    EXPECT_EQ(labelOf(*popups()[1]).text(), "-50");
    EXPECT_EQ(s.manager.score(), 50);
    step(kLandingFrame - 1);
    EXPECT_EQ(s.manager.finalscore, 0);
    step();
    EXPECT_EQ(s.manager.finalscore, 50);
    step(kCountFrames);
    EXPECT_EQ(s.label.text(), "50");
}

TEST_F(ScoremanagerTest, PopupIsFrozenWhileTheTimeScaleIsZero) {
    s.manager.AddScore(100, s.origin);
    step(20);
    engine::SceneObject& popup = *popups().at(0);
    const engine::Vec3 frozenAt = popup.localPosition();
    const float alpha = alphaOf(popup);

    engine.clock().setTimeScale(0);
    // Ten seconds is far longer than a whole flight, so any tween running on real time would have
    // landed by now.
    runFor(10);
    EXPECT_EQ(popup.localPosition(), frozenAt);
    EXPECT_EQ(alphaOf(popup), alpha);
    EXPECT_EQ(s.manager.finalscore, 0);
    EXPECT_EQ(s.manager.score(), 100);

    engine.clock().setTimeScale(1);
    // The 20 frames flown before the freeze still count: 33 more reach frame 53.
    step(kLandingFrame - 20 - 1);
    EXPECT_EQ(s.manager.finalscore, 0);
    step();
    EXPECT_EQ(s.manager.finalscore, 100);
}

// At double speed each frame covers two frames' worth of game time, so the landing comes on frame
// 27.
TEST_F(ScoremanagerTest, FasterGameSpeedLandsPopupsSooner) {
    engine.clock().setTimeScale(2);
    s.manager.AddScore(100, s.origin);
    step(kLandingFrame / 2 - 1);
    EXPECT_EQ(s.manager.finalscore, 0);
    step();
    EXPECT_EQ(s.manager.finalscore, 100);
}

// The score runs 0, 100, 50, 350, 100, 100, 100. AddScore keeps the penalties itself, -50 - 250 =
// -300, while gamescore and bingoscore are left to its callers.
TEST_F(ScoremanagerTest, TalliesAddUpToTheFinalScoreOnceEveryPopupHasLanded) {
    // The callers' own tallies, as the card and the bingo claim keep them.
    const struct {
        int amount;
        int* callerTally;
    } calls[] = {
        {-50, nullptr},                // refused: the score is 0
        {100, &s.manager.gamescore},   // a mark
        {-50, nullptr},                // a wrong mark
        {300, &s.manager.bingoscore},  // a good bingo
        {-250, nullptr},               // a bad bingo
        {-250, nullptr},               // refused: 100 left
        {0, &s.manager.gamescore},     // nothing to show
    };
    for (const auto& call : calls) {
        s.manager.AddScore(call.amount, s.origin);
        if (call.callerTally != nullptr) *call.callerTally += call.amount;
        // Seven calls five frames apart take 35 frames, less than one flight, so the pop-ups are
        // all in the air together before any lands.
        step(5);
    }
    runFor(2);
    EXPECT_EQ(s.manager.score(), 100);
    EXPECT_EQ(s.manager.penalties, -300);
    EXPECT_EQ(s.manager.finalscore, s.manager.score());
    // 100 + 300 - 300 = 100. Refused amounts must stay out of penalties, or this sum would break.
    EXPECT_EQ(s.manager.gamescore + s.manager.bingoscore + s.manager.penalties, s.manager.score());
    EXPECT_EQ(s.label.text(), "100");
    EXPECT_EQ(countLines("Score will Be Minus"), 2);
    EXPECT_EQ(countLines("Add Score"), 5);
    EXPECT_TRUE(popups().empty());
}

// The newest manager becomes the instance even while the older one is alive. The rate is lowered
// to 30 first, so the 60 can come just from the second creation.
TEST_F(ScoremanagerTest, EveryCreationTakesOverTheInstanceAndSetsSixtyFramesASecond) {
    EXPECT_EQ(Scoremanager::instance.get(), &s.manager);
    engine.clock().setTargetFrameRate(30);
    ScoreScene second = matchscene::addScoreScene(scene());
    EXPECT_EQ(Scoremanager::instance.get(), &second.manager);
    EXPECT_EQ(engine.clock().targetFrameRate(), 60);
}

}  // namespace
}  // namespace game
