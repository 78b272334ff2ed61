/*
 * Checks that log lines reach stderr unchanged, and that captures record them by level and can be
 * nested.
 */
#include "platform/log/Log.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

TEST(LogTest, LinesGoToStderrAsPlainTextWithoutAPrefix) {
    ::testing::internal::CaptureStderr();
    Log::info("Starting the match");
    Log::warning("Clip 'AudioFiles/g99' is missing");
    Log::error("All balls were already generated");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "Starting the match\n"
              "Clip 'AudioFiles/g99' is missing\n"
              "All balls were already generated\n");
}

TEST(LogTest, CaptureKeepsLevelsAndHandsTheLogBackWhenItEnds) {
    CaptureLog outer;
    {
        // While it lives the inner capture takes the lines alone; its end gives them back to the
        // outer one.
        CaptureLog inner;
        Log::warning("inner");
        EXPECT_TRUE(inner.has(LogLevel::Warning, "inner"));
        EXPECT_FALSE(inner.has(LogLevel::Error, "inner"));
    }
    Log::error("outer");
    // Logged twice on purpose: repeats have to be counted, not merged into one.
    Log::error("outer");
    EXPECT_EQ(outer.count(LogLevel::Error, "outer"), 2);
    EXPECT_FALSE(outer.has(LogLevel::Warning, "inner")) << "both captures saw the inner line";
    EXPECT_TRUE(outer.hasContaining(LogLevel::Error, "ute"));
}

}  // namespace
}  // namespace engine
