/*
 * Evaluates the easing curves directly, without an engine. Loops over kAllEases check what holds
 * for each curve, namely its ends, clamping and a distinct name, while a table of reference points
 * pins the shape of each one. A curve added to kAllEases also needs a row in that table.
 */
#include "platform/tween/Ease.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

namespace engine {
namespace {

TEST(EaseTest, EveryCurveStartsAtZeroAndEndsAtOneExactly) {
    for (Ease e : kAllEases) {
        // Exact comparison, because a tween that finishes must land on its target with no rounding
        // left over.
        EXPECT_EQ(evaluate(e, 0), 0.0f) << easeName(e);
        EXPECT_EQ(evaluate(e, 1), 1.0f) << easeName(e);
        // Snapping the ends must not hide a jump: just inside them the curve is already there.
        EXPECT_NEAR(evaluate(e, 0.001f), 0.0f, 0.01f) << easeName(e);
        EXPECT_NEAR(evaluate(e, 0.999f), 1.0f, 0.01f) << easeName(e);
    }
}

TEST(EaseTest, ProgressOutsideTheTweenIsClampedToItsEnds) {
    for (Ease e : kAllEases) {
        EXPECT_EQ(evaluate(e, -0.5f), 0.0f) << easeName(e);
        EXPECT_EQ(evaluate(e, 1.5f), 1.0f) << easeName(e);
    }
}

TEST(EaseTest, EachNameRunsItsOwnCurve) {
    struct Case {
        Ease ease;
        float t, expected;
    };
    // InOutQuad at 0.25 is 2 x 0.25 x 0.25 = 0.125; OutExpo at 0.5 is 1 - 2^-5 = 0.96875. The Back
    // curves leave the 0 to 1 range on purpose.
    const Case cases[] = {
        {Ease::Linear, 0.25f, 0.25f},      {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},      {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},  {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::OutBack, 0.5f, 1.0876975f}, {Ease::InBack, 0.5f, -0.0876975f},
        {Ease::OutExpo, 0.5f, 0.96875f},   {Ease::InOutExpo, 0.25f, 0.015625f},
        {Ease::InOutExpo, 0.5f, 0.5f},     {Ease::InBounce, 0.5f, 0.234375f},
    };
    // A set, so curves with two reference points count once.
    std::set<Ease> covered;
    for (const Case& c : cases) {
        EXPECT_NEAR(evaluate(c.ease, c.t), c.expected, 1e-5f) << easeName(c.ease) << " at " << c.t;
        covered.insert(c.ease);
    }
    EXPECT_EQ(covered.size(), kAllEases.size()) << "a curve has no reference point";
}

TEST(EaseTest, NamesAreDistinct) {
    std::set<std::string> names;
    for (Ease e : kAllEases)
        names.insert(std::string(easeName(e)));
    // Equal names would collapse in the set and make it smaller.
    EXPECT_EQ(names.size(), kAllEases.size());
}

}  // namespace
}  // namespace engine
