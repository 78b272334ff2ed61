/*
 * Checks isPractice() for the three states of isCash: false is practice, while true and unset are
 * not.
 */
#include "platform/services/MatchInfo.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(MatchInfo, OnlyAnExplicitFalseIsPractice) {
    EXPECT_TRUE(MatchInfo{.isCash = false}.isPractice());
    EXPECT_FALSE(MatchInfo{.isCash = true}.isPractice());
    EXPECT_FALSE(MatchInfo{}.isPractice()) << "an absent isCash counts as paid entry";
}

}  // namespace
}  // namespace engine
