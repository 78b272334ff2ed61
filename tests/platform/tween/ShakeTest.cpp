/*
 * Shakes an object's local position and watches it frame by frame. The first test follows several
 * settings to completion, checking the bounds on the way and the return to the origin; the others
 * cover an object moved during the delay and one destroyed in the middle of a shake.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/tween/TransformTweens.h"
#include "support/EngineFixture.h"

namespace engine {
namespace {

class ShakeTest : public EngineTest {
  public:
    SceneObject& shaken = scene().create({.name = "Shaken", .localPosition = {5, -2, 1}});
};

TEST_F(ShakeTest, ReturnsToItsOriginAndStaysWithinStrength) {
    struct Case {
        const char* what;
        ShakeSettings settings;
    };
    const Case cases[] = {
        {"defaults", {}},
        {"wide and flat, no fade",
         {.duration_s = 0.5f, .strength = {3, 0.5f, 0}, .vibrato = 30, .fadeOut = false}},
        {"snapping", {.duration_s = 0.4f, .strength = {4, 4, 0}, .snapping = true}},
        {"one swing",
         {.duration_s = 0.2f, .strength = {2, 2, 0}, .vibrato = 1, .randomness_deg = 0}},
    };
    // Read once for all cases, so a shake that left the object displaced would also spoil the
    // cases after it.
    const Vec3 origin = shaken.localPosition();
    for (const Case& c : cases) {
        const ShakeSettings& s = c.settings;
        bool done = false;
        shakePosition(shaken, s).onComplete([&] { done = true; });
        float reach = 0;
        // The limit of 200 frames ends the loop if the shake never completes; the check on done
        // then reports it.
        for (int frame = 0; frame < 200 && !done; ++frame) {
            step();
            const Vec3 offset = shaken.localPosition() - origin;
            // The small margin absorbs float rounding from adding the offset to the origin and
            // subtracting it again.
            EXPECT_LE(std::abs(offset.x), s.strength.x + 1e-4f) << c.what << " frame " << frame;
            EXPECT_LE(std::abs(offset.y), s.strength.y + 1e-4f) << c.what << " frame " << frame;
            EXPECT_EQ(offset.z, 0) << c.what;
            if (s.snapping) {
                EXPECT_EQ(offset.x, std::round(offset.x)) << c.what;
                EXPECT_EQ(offset.y, std::round(offset.y)) << c.what;
            }
            reach = std::max({reach, std::abs(offset.x), std::abs(offset.y)});
        }
        EXPECT_TRUE(done) << c.what;
        EXPECT_EQ(shaken.localPosition(), origin) << c.what;
        // Guards against a shake that passes the limits by standing still: with strength 3 the
        // offset must exceed 0.75 at least once.
        EXPECT_GT(reach, 0.25f * std::max(s.strength.x, s.strength.y)) << c.what << " hardly moved";
    }
}

TEST_F(ShakeTest, ShakesAroundWhereTheObjectIsWhenItStarts) {
    shakePosition(shaken, {.duration_s = 0.3f}).delay(0.2f);
    runFor(0.1);
    // Moved at 0.1 s, before the 0.2 s delay is over, so the shake must take this as its centre
    // and not the position at the time of the call.
    shaken.setLocalPosition({1, 1, 0});
    runFor(1);
    EXPECT_EQ(shaken.localPosition(), (Vec3{1, 1, 0}));
}

TEST_F(ShakeTest, DestroyedMidShakeStopsQuietly) {
    bool done = false;
    shakePosition(shaken, {}).onComplete([&] { done = true; });
    runFor(0.3);
    scene().destroy(shaken);
    runFor(1);
    // Destroying the target drops the tween without running its completion callback.
    EXPECT_FALSE(done);
    EXPECT_TRUE(log.lines().empty());
}

}  // namespace
}  // namespace engine
