/*
 * Checks that RecordingHaptics starts enabled and that what is played while it is switched off is
 * dropped, not kept for later: "bingo" is absent from the record.
 */
#include "platform/services/Haptics.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

TEST(Haptics, SwitchedOffPlaysNothingAndBackOnPlaysAgain) {
    RecordingHaptics haptics;
    EXPECT_TRUE(haptics.enabled());
    haptics.play({.name = "daub", .intensity = 0.5f, .duration_s = 0.1f});
    haptics.setEnabled(false);
    haptics.play({.name = "bingo"});
    haptics.setEnabled(true);
    haptics.play({.name = "powerup"});
    EXPECT_EQ(haptics.played(), (std::vector<std::string>{"daub", "powerup"}));
}

}  // namespace
}  // namespace engine
