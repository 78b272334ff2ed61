/*
 * Drives a card to its 25th daub and checks the ending that follows: the sound, the paused tube,
 * the stopped caller, the walls round the stack, 99 falling balls and then the score. The fixture
 * writes the cells' daub flags directly, and the card finds them when the next frame runs. Most
 * cases daub 24 cells, step, daub the last and step on, so the 24-to-25 change falls in a known
 * frame. Results are read back from the stack's children and colliders, the sound count and the
 * trophy. Further cases cover a match already over, an engine that draws no frames, and the ball
 * template.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "card/BingoCardView.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "scenes/CardTemplates.h"
#include "support/CardScene.h"
#include "support/TubeScene.h"

namespace game {
namespace {

using engine::LogLevel;

// With the size below, the stack spans x 240 to 840 and y 500 to 900; the wall, drop point and
// heap checks all derive from these two values.
constexpr engine::Vec2 kStackCentre{540, 700};
constexpr engine::Vec2 kStackSize{600, 400};

// The using lines make inherited members public, because the lambdas in the case table are not
// members of the fixture and reach it only through a reference.
class FullCardEndingTest : public cardscene::ClaimSceneTest {
  public:  // open to the case table
    using ClaimSceneTest::clock;
    using ClaimSceneTest::mark;
    using ClaimSceneTest::press;
    // Members initialise in declaration order, after the base class: the tube and the stack are in
    // the scene before the card is added. Keep that order when adding members.
    tubescene::Tube tube = tubescene::addTube(scene());
    engine::SceneObject& stack = addStack();
    BingoCardView& card = addCard();

    // The heap falls only where a window draws it (HeadlessFullCardTest has it not).
    FullCardEndingTest() { engine.setDrawsFrames(true); }

    engine::SceneObject& addStack() {
        engine::SceneObject& o = matchscene::rect(scene(), "Stack", ui, {}, kStackSize);
        o.get<engine::RectTransform>()->place({0, 0}, kStackCentre, kStackSize);
        // The ending finds the stack by this tag; with the tag changed it logs an error and goes
        // no further.
        o.setTag("stack");
        return o;
    }
    // Daubs every cell but the last one of row 4; the next frame's recount finds 24.
    void daubAllButOne() {
        for (int r = 0; r < 5; ++r) {
            for (int c = 0; c < 5; ++c) {
                if (r != 4 || c != 4) card.cellAt(r, c)->daubbed = true;
            }
        }
    }
    void daubTheLast() { card.cellAt(4, 4)->daubbed = true; }
    // Counts direct children, so nothing but balls may be parented to the stack. The walls are
    // components of the stack itself and do not add to the count.
    int balls() const { return static_cast<int>(stack.children().size()); }
    int completeSounds() { return startscene::oneShotCount(engine, "complete"); }
    bool trophyShown() const { return clock.timer.wintrophy->object().activeSelf(); }
    // Returns the colliders in the order the stack holds them; the wall test relies on that order
    // being floor, left, right.
    std::vector<engine::BoxCollider2D*> walls() const {
        std::vector<engine::BoxCollider2D*> out;
        for (const auto& c : stack.components()) {
            if (auto* collider = dynamic_cast<engine::BoxCollider2D*>(c.get()))
                out.push_back(collider);
        }
        return out;
    }
};

// The boundary just below a full card: five frames with 24 daubs give an early ending time to show
// itself.
TEST_F(FullCardEndingTest, TwentyFourDaubsStartNothing) {
    daubAllButOne();
    step(5);

    EXPECT_FALSE(card.pass);
    EXPECT_EQ(completeSounds(), 0);
    EXPECT_EQ(balls(), 0);
    EXPECT_TRUE(walls().empty());
}

TEST_F(FullCardEndingTest, TwentyFifthDaubPlaysSoundPausesTubeStopsCallerAndWallsTheStack) {
    daubAllButOne();
    step();

    daubTheLast();
    // A single frame is enough: everything checked below happens in the ending's first frame,
    // before any of its waits.
    step();

    EXPECT_TRUE(card.pass);
    EXPECT_EQ(completeSounds(), 1);
    EXPECT_TRUE(tube.queue().isBallGenerationPaused);
    EXPECT_FALSE(tube.source.object().activeSelf());  // a stopped caller hides its object
    EXPECT_EQ(card.stackContainer.get(), &stack);

    const std::vector<engine::BoxCollider2D*> sides = walls();
    // Three walls and no lid, so the top stays open. Offsets are from the stack's centre: the
    // floor at -200 lies at y 500, the sides at -300 and 300 lie at x 240 and 840.
    ASSERT_EQ(sides.size(), 3u);
    const float w = kStackSize.x, h = kStackSize.y;
    EXPECT_EQ(sides[0]->size, (engine::Vec2{w, 0.1f}));
    EXPECT_EQ(sides[0]->offset, (engine::Vec2{0, -h / 2}));
    EXPECT_EQ(sides[1]->size, (engine::Vec2{0.1f, h}));
    EXPECT_EQ(sides[1]->offset, (engine::Vec2{-w / 2, 0}));
    EXPECT_EQ(sides[2]->size, (engine::Vec2{0.1f, h}));
    EXPECT_EQ(sides[2]->offset, (engine::Vec2{w / 2, 0}));
    EXPECT_FALSE(log.hasContaining(LogLevel::Error, ""));
}

TEST_F(FullCardEndingTest, NinetyNineBallsComeThreeAStepOverThirtyThreeSteps) {
    daubAllButOne();
    step();
    daubTheLast();

    // The ball count after each frame from the ending's first on, until two seconds have passed.
    std::vector<int> counts;
    const double start_s = engine.clock().time();
    // 150 frames are 2.5 s at 60 a second, well past the last ball: even if every 0.02 s wait took
    // two frames, the 32 waits would end by frame 64.
    for (int frame = 0; frame < 150; ++frame) {
        step();
        counts.push_back(balls());
    }
    EXPECT_EQ(counts.front(), 3);
    EXPECT_EQ(counts.back(), 99);
    int steps = 0;
    int lastStepFrame = -1;
    for (std::size_t i = 0; i < counts.size(); ++i) {
        // The first frame is compared with zero, so the three balls made as the ending starts
        // count as a step too: 33 steps of 3 make 99.
        const int before = i == 0 ? 0 : counts[i - 1];
        const int added = counts[i] - before;
        EXPECT_TRUE(added == 0 || added == 3) << "frame " << i;
        if (added == 3) {
            ++steps;
            lastStepFrame = static_cast<int>(i);
        }
    }
    EXPECT_EQ(steps, 33);
    // 32 waits of 0.02 s, each at least one frame, lie between the first three and the last.
    EXPECT_GE(lastStepFrame / 60.0, 0.64);
    EXPECT_LT(engine.clock().time() - start_s, 3.0);
    EXPECT_EQ(completeSounds(), 1);  // the ending ran once
    EXPECT_EQ(walls().size(), 3u);
}

TEST_F(FullCardEndingTest, EachBallStartsAboveTheStackWithItsBodySetUp) {
    daubAllButOne();
    step();
    daubTheLast();
    // Read before the ending runs, so that a value drawn from the match stream for a drop point
    // would show as a difference at the end.
    const std::size_t drawsBefore = platform.valuesUsed();
    // Frozen physics: the first three balls stay where they were made.
    engine.clock().setTimeScale(0);
    step();

    ASSERT_EQ(balls(), 3);
    for (engine::SceneObject* ball : stack.children()) {
        const engine::Vec3 at = ball->position();
        EXPECT_GE(at.x, kStackCentre.x - 30);
        EXPECT_LE(at.x, kStackCentre.x + 30);
        // Balls start at y 820, 320 above the floor and below the walls' top at 900, with x
        // between 510 and 570. They therefore fall between the side walls.
        EXPECT_FLOAT_EQ(at.y, kStackCentre.y + 120);
        const auto* body = ball->get<engine::Rigidbody2D>();
        ASSERT_NE(body, nullptr);
        EXPECT_EQ(body->gravityScale, 50);
        EXPECT_EQ(body->mass, 100);
        EXPECT_EQ(body->linearDrag, 0.5f);
        EXPECT_EQ(body->angularDrag, 0.5f);
        EXPECT_EQ(body->restSpeed, BingoCardView::kFallingBallRestSpeed);
        EXPECT_NE(ball->get<engine::BoxCollider2D>(), nullptr);
        EXPECT_NE(ball->get<engine::Image>(), nullptr);
    }
    // The drop points are cosmetic: the match stream is left alone.
    EXPECT_EQ(platform.valuesUsed(), drawsBefore);
}

TEST_F(FullCardEndingTest, BallsHeapUpInsideTheStack) {
    daubAllButOne();
    step();
    daubTheLast();
    runFor(6);

    ASSERT_EQ(balls(), 99);
    // The floor collider is centred on this line, y 500, and is only 0.1 thick, so a ball resting
    // on it has its centre above the line.
    const float floorTop = kStackCentre.y - kStackSize.y / 2;
    int inside = 0;
    float top = floorTop;
    for (engine::SceneObject* ball : stack.children()) {
        const engine::Vec3 at = ball->position();
        const bool within = std::abs(at.x - kStackCentre.x) <= kStackSize.x / 2 &&
                            at.y >= floorTop && at.y <= kStackCentre.y + kStackSize.y / 2;
        inside += within ? 1 : 0;
        top = std::max(top, at.y);
    }
    // Up to four of the 99 balls may end outside; the heap comes from simulated collisions, so the
    // check is on its shape and not on exact places.
    EXPECT_GE(inside, 95);
    // A single layer would have its centres about half a ball above the floor; a centre more than
    // three ball sizes up needs several layers.
    EXPECT_GT(top, floorTop + 3 * CardLook::kFallingBall);  // a heap, not a single layer
}

TEST_F(FullCardEndingTest, HeapHasSettledAsleepBeforeTheSummaryComesOverIt) {
    daubAllButOne();
    step();
    daubTheLast();
    // The score shows at 2 s and the trophy before the summary takes about 2 s more.
    runFor(BingoCardView::kShowScoreDelay_s + 2);
    ASSERT_EQ(balls(), 99);
    // A ball still awake fails with its height printed, which tells whether it is on top of the
    // heap or deep within it.
    for (engine::SceneObject* ball : stack.children())
        EXPECT_TRUE(ball->get<engine::Rigidbody2D>()->asleep()) << ball->position().y;
}

TEST_F(FullCardEndingTest, ScoreShowsTwoSecondsAfterTheEndingStarts) {
    daubAllButOne();
    step();
    daubTheLast();
    step();
    ASSERT_TRUE(card.pass);
    ASSERT_FALSE(trophyShown());

    // The ending began in the step above. This stops two frames short of 2 s, and the two steps
    // after it reach the mark, so a score that is early or late by more than that fails.
    runFor(2.0 - 2.0 / 60);
    EXPECT_FALSE(trophyShown());
    step(2);
    EXPECT_TRUE(trophyShown());
}

// The card stays full for all of these frames. A second run would show as another sound, more than
// 99 balls or more than three walls.
TEST_F(FullCardEndingTest, EndingDoesNotStartAgainInLaterFrames) {
    daubAllButOne();
    step();
    daubTheLast();
    runFor(5);

    EXPECT_EQ(completeSounds(), 1);
    EXPECT_EQ(balls(), 99);
    EXPECT_EQ(walls().size(), 3u);
}

// The checks pin the order of the ending: the pass flag, the sound and the tube's pause come
// before the stack is looked up, while the caller's stop, the balls and the score come after.
// Three seconds is past the score's usual 2 s.
TEST_F(FullCardEndingTest, MissingStackFailsTheEndingAtThatStep) {
    stack.setTag("");
    daubAllButOne();
    step();
    daubTheLast();
    runFor(3);

    EXPECT_TRUE(log.has(LogLevel::Error, "No object tagged stack in the scene"));
    EXPECT_TRUE(card.pass);
    EXPECT_EQ(completeSounds(), 1);
    EXPECT_TRUE(tube.queue().isBallGenerationPaused);
    EXPECT_TRUE(tube.source.object().activeSelf());  // the caller was never reached
    EXPECT_EQ(balls(), 0);
    EXPECT_FALSE(trophyShown());
}

// Play over (time-out, the player's end) before the card is full: the last daubs of a claim
// land up to half a second after it, and must not start a second ending over the first.
struct EndedCase {
    const char* name;
    // Must leave play over when it returns, with all 25 cells daubed then or within the 3 s the
    // test runs on.
    std::function<void(FullCardEndingTest&)> fillAfterTheEnd;
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name in place of the
// struct's raw bytes.
void PrintTo(const EndedCase& c, std::ostream* os) {
    *os << c.name;
}

class FullCardAfterTheEndTest : public FullCardEndingTest,
                                public ::testing::WithParamInterface<EndedCase> {};

TEST_P(FullCardAfterTheEndTest, ACardFilledOncePlayIsOverEndsQuietly) {
    GetParam().fillAfterTheEnd(*this);
    ASSERT_TRUE(clock.timer.PlayOver());
    runFor(3);
    // Shows that the card really did fill; without this the quiet checks below would also pass on
    // a card that never reached 25.
    EXPECT_EQ(card.DaubbedCount(), 25);
    EXPECT_FALSE(log.hasContaining(LogLevel::Error, ""));
    EXPECT_EQ(completeSounds(), 0);
    EXPECT_EQ(balls(), 0);
    EXPECT_TRUE(walls().empty());
    EXPECT_FALSE(trophyShown());
}

INSTANTIATE_TEST_SUITE_P(
    Endings, FullCardAfterTheEndTest,
    ::testing::Values(EndedCase{"claim_completing_the_card_after_the_time_out",
                                [](FullCardEndingTest& t) {
                                    // Everything daubed but the last row, which is marked: one
                                    // claim fills it.
                                    for (int r = 0; r < 4; ++r) {
                                        for (int c = 0; c < 5; ++c)
                                            t.card.cellAt(r, c)->daubbed = true;
                                    }
                                    // Marked but not daubed: the claim has to turn these five into
                                    // daubs, bringing the 20 above to 25.
                                    for (int c = 0; c < 5; ++c)
                                        FullCardEndingTest::mark(t.card, 4, c);
                                    t.clock.timer.timeRemaining = 0.2f;
                                    t.clock.timer.timerIsRunning = true;
                                    t.step();
                                    FullCardEndingTest::press(
                                        t.card);  // its five daubs take 0.6 s; time is up after 0.2
                                    // Ends after the clock's 0.2 s but before the claim's 0.6 s
                                    // are up, so play is over with daubs still to land.
                                    t.runFor(0.3);
                                }},
                      EndedCase{"card_filled_after_the_player_ended",
                                [](FullCardEndingTest& t) {
                                    t.daubAllButOne();
                                    t.step();
                                    // Play ends at 24 daubs and the last is set afterwards, with
                                    // no frame between, so the first recount to find 25 already
                                    // sees play over.
                                    t.clock.timer.endgame();
                                    t.daubTheLast();
                                }}),
    [](const auto& info) { return std::string(info.param.name); });

// With no window the heap is made but never falls, and the ending keeps its times: the score
// shows at 2 s as it does on screen.
class HeadlessFullCardTest : public FullCardEndingTest {
  public:
    // Runs after the base constructor has turned drawing on, and before any frame is stepped, so
    // the whole test runs without drawing.
    HeadlessFullCardTest() { engine.setDrawsFrames(false); }
};

TEST_F(HeadlessFullCardTest, HeapIsMadeButNeverSteppedAndTheScoreShowsOnTime) {
    daubAllButOne();
    step();
    daubTheLast();
    step();
    ASSERT_TRUE(card.pass);
    runFor(2.0 - 2.0 / 60);
    EXPECT_FALSE(trophyShown());
    step(2);
    EXPECT_TRUE(trophyShown());

    EXPECT_EQ(balls(), 99);
    // The balls exist as objects but are not among the physics world's bodies, which is why each
    // is still at its drop height below.
    EXPECT_EQ(engine.physics().bodyCount(), 3);  // the stack's walls alone
    const float dropY = kStackCentre.y + BingoCardView::kFallingHeight;
    for (engine::SceneObject* ball : stack.children())
        EXPECT_FLOAT_EQ(ball->position().y, dropY);
}

// Six balls cover one full turn of five pictures and the start of the next: the sixth must share
// the first one's sprite, compared by address, and neighbours within the turn must differ.
TEST(FallingBallTemplate, BallsTakeTheLetterColoursInTurn) {
    // The variable may share the namespace's name: a name before :: is looked up only among
    // namespaces and types, so engine::Template below still resolves.
    engine::Engine engine;
    const engine::Template ball = FallingBallTemplate();
    std::vector<const engine::Sprite*> pictures;
    for (int i = 0; i < 6; ++i) {
        engine::SceneObject& o = engine.scene().instantiate(ball);
        pictures.push_back(o.get<engine::Image>()->sprite.get());
        const auto& collider = *o.get<engine::BoxCollider2D>();
        EXPECT_EQ(collider.size, (engine::Vec2{CardLook::kFallingBall, CardLook::kFallingBall}));
        EXPECT_FALSE(o.get<engine::Image>()->raycastTarget);
    }
    EXPECT_EQ(pictures[5], pictures[0]);
    for (int i = 1; i < 5; ++i)
        EXPECT_NE(pictures[i], pictures[i - 1]) << i;
}

}  // namespace
}  // namespace game
