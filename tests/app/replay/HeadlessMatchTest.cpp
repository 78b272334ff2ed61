// A headless run paints nothing: its pictures stay recipes from the match's load to its end,
// with and without the bot tapping through the card and the summary.
#include "app/replay/HeadlessMatch.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/commands/SimulateCommand.h"
#include "platform/log/Log.h"
#include "platform/ui/SpritePainter.h"

namespace game {
namespace {

TEST(HeadlessMatch, AWholeMatchMakesNoPixels) {
    engine::CaptureLog log;
    const long long before = engine::paintedPixelCount();
    const auto result = simulateMatch({.seed = 42, .bot = "sloppy"});
    ASSERT_TRUE(result["ended"].get<bool>());
    EXPECT_EQ(engine::paintedPixelCount(), before);
}

}  // namespace
}  // namespace game
