#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "support/FallingHeap.h"

namespace engine {
namespace {

using heap::FallingHeap;

// The card's rest speed (its game constant is kept out of the engine's tests).
constexpr float kRestSpeed = 150;
// When the match summary has come over the heap: the score shows 2 s after the ending starts and
// the trophy takes about 2 s more.
constexpr double kCovered_s = 4;

float largestMove(const std::vector<Vec2>& from, const std::vector<Vec2>& to) {
    float most = 0;
    for (std::size_t i = 0; i < from.size(); ++i)
        most = std::max(most, std::hypot(to[i].x - from[i].x, to[i].y - from[i].y));
    return most;
}

TEST(RestingGroupsTest, BoxTwoDAloneNeverRestsTheHeapUnderFiftyTimesGravity) {
    FallingHeap heap(0);
    heap.runSeconds(6);
    EXPECT_EQ(heap.asleep(), 0);
}

class SettledHeapTest : public ::testing::TestWithParam<std::uint64_t> {};

TEST_P(SettledHeapTest, FallsAsleepSoonAfterLandingAndThenHoldsStill) {
    FallingHeap heap(kRestSpeed, GetParam());
    while (heap.asleep() < FallingHeap::kBalls && heap.frames() < 6 * 60)
        heap.run(1);
    // The last three balls drop at 1.07 s; the heap settles within a second or so of that (over
    // twelve drop seeds it slept at 2.1 s on average, 2.4 s at the latest), well before the
    // summary covers it at 4 s.
    EXPECT_LE(heap.frames(), 3 * 60);
    const std::vector<Vec2> settled = heap.positions();
    heap.runSeconds(2);
    EXPECT_EQ(heap.asleep(), FallingHeap::kBalls);
    EXPECT_EQ(largestMove(settled, heap.positions()), 0);
}

// A ball's place in the heap Box2D leaves creeping hangs on every rounding (moving one drop point
// by a hundredth of a unit moves the balls by tens of units within four seconds), so what the
// resting heap must keep is the creeping heap's shape while it is on screen, not each ball's place.
TEST_P(SettledHeapTest, HasTheCreepingHeapsShapeWhileItIsOnScreen) {
    FallingHeap resting(kRestSpeed, GetParam());
    FallingHeap creeping(0, GetParam());
    for (double at_s : {1.0, 2.0, kCovered_s}) {
        SCOPED_TRACE(at_s);
        resting.runSeconds(at_s - resting.frames() / 60.0);
        creeping.runSeconds(at_s - creeping.frames() / 60.0);
        // The creeping heap keeps swelling as the solver eases its balls apart (by 4 s its mean
        // stands 4 to 17 units higher over twelve drop seeds); the resting one has stopped.
        EXPECT_NEAR(resting.height(), creeping.height(), 1.5f * FallingHeap::kBall);
        EXPECT_NEAR(resting.meanHeight(), creeping.meanHeight(), 0.75f * FallingHeap::kBall);
    }
}

INSTANTIATE_TEST_SUITE_P(DropSeeds, SettledHeapTest, ::testing::Values(1, 7919, 0x5EEDC0FFEEULL),
                         [](const auto& info) { return "drops" + std::to_string(info.index); });

TEST(RestingGroupsTest, ABallLandingOnTheSleepingHeapWakesItAndItSettlesAgain) {
    FallingHeap heap(kRestSpeed);
    heap.runSeconds(4);
    ASSERT_EQ(heap.asleep(), FallingHeap::kBalls);

    Scene& scene = heap.engine().scene();
    SceneObject& late = scene.create({.localPosition = {540, 1100, 0}});
    late.add<BoxCollider2D>().size = {FallingHeap::kBall, FallingHeap::kBall};
    auto& body = late.add<Rigidbody2D>();
    body.gravityScale = 50;
    body.restSpeed = kRestSpeed;
    int woken = 0;
    for (int frame = 0; frame < 60 && woken == 0; ++frame) {
        heap.run(1);
        woken = FallingHeap::kBalls - heap.asleep();
    }
    EXPECT_GT(woken, 0);
    heap.runSeconds(3);
    EXPECT_EQ(heap.asleep(), FallingHeap::kBalls);
    EXPECT_TRUE(body.asleep());
}

TEST(RestingGroupsTest, ASleepingBallThatGameCodeLiftsFallsAgainAndSettles) {
    FallingHeap heap(kRestSpeed);
    heap.runSeconds(4);
    ASSERT_EQ(heap.asleep(), FallingHeap::kBalls);
    SceneObject& ball = *heap.balls()[0];
    ball.setPosition({540, 1100, 0});
    heap.run(2);
    EXPECT_FALSE(heap.body(0).asleep());
    EXPECT_LT(ball.position().y, 1100);
    heap.runSeconds(3);
    EXPECT_EQ(heap.asleep(), FallingHeap::kBalls);
    EXPECT_LT(ball.position().y - heap.floorY(), FallingHeap::kBinSize.y);
}

// A group sleeps as a whole or not at all: one body kept moving keeps all it touches awake, while
// a heap apart from it sleeps on its own.
TEST(RestingGroupsTest, OneBodyKeptMovingKeepsItsGroupAwakeButNotAnotherHeap) {
    Engine engine;
    Scene& scene = engine.scene();
    SceneObject& ground = scene.create({});
    ground.add<BoxCollider2D>().size = {4000, 100};  // its top at y = 50
    auto box = [&](float x, float y, float restSpeed) -> Rigidbody2D& {
        SceneObject& o = scene.create({.localPosition = {x, y, 0}});
        o.add<BoxCollider2D>().size = {100, 100};
        auto& rb = o.add<Rigidbody2D>();
        rb.restSpeed = restSpeed;
        return rb;
    };
    Rigidbody2D& pushed = box(-1000, 100, kRestSpeed);
    Rigidbody2D& onPushed = box(-1000, 200, kRestSpeed);
    Rigidbody2D& apart = box(1000, 100, kRestSpeed);
    Rigidbody2D& onApart = box(1000, 200, kRestSpeed);
    for (int frame = 0; frame < 120; ++frame) {
        // A steady push slides it along the floor faster than its rest speed.
        pushed.setVelocity({200, pushed.velocity().y});
        engine.frame(1.0 / 60);
    }
    EXPECT_FALSE(pushed.asleep());
    EXPECT_FALSE(onPushed.asleep());
    EXPECT_TRUE(apart.asleep());
    EXPECT_TRUE(onApart.asleep());
}

// A knocked ball is slow at the top of its flight: the slow time it had before the knock must not
// count, or it would fall asleep in mid-air.
TEST(RestingGroupsTest, SlowThenFastThenSlowAgainWaitsAFreshRestTime) {
    Engine engine;
    SceneObject& ball = engine.scene().create({});
    ball.add<BoxCollider2D>();
    auto& body = ball.add<Rigidbody2D>();
    body.gravityScale = 0;
    body.restSpeed = kRestSpeed;
    const auto frames = [&](int count, Vec2 velocity) {
        for (int frame = 0; frame < count; ++frame) {
            body.setVelocity(velocity);
            engine.frame(1.0 / 60);
        }
    };
    frames(12, {0, 0});  // 0.2 s slow: not yet the rest time
    frames(2, {0, 2 * kRestSpeed});
    frames(12, {0, 0});  // 0.2 s slow again: 0.4 s in all, but only 0.2 s since the knock
    EXPECT_FALSE(body.asleep());
    frames(6, {0, 0});
    EXPECT_TRUE(body.asleep());
}

TEST(RestingGroupsTest, AKinematicBodyKeepsGoingSlowerThanItsRestSpeed) {
    Engine engine;
    SceneObject& lift = engine.scene().create({});
    lift.add<BoxCollider2D>();
    auto& body = lift.add<Rigidbody2D>();
    body.bodyType = BodyType::Kinematic;
    body.restSpeed = kRestSpeed;
    body.setVelocity({0, 50});
    for (int frame = 0; frame < 120; ++frame)
        engine.frame(1.0 / 60);
    EXPECT_FALSE(body.asleep());
    EXPECT_NEAR(lift.position().y, 100, 1);
}

TEST(RestingGroupsTest, OneBallWithoutARestSpeedKeepsTheWholeHeapAwake) {
    FallingHeap heap(kRestSpeed);
    heap.run(1);
    heap.body(0).restSpeed = 0;
    heap.runSeconds(4);
    EXPECT_EQ(heap.asleep(), 0);
}

}  // namespace
}  // namespace engine
