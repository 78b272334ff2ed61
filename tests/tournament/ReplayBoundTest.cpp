/*
 * Checks that the frame and input limits for a record grow with its match clock and stay bounded
 * for clocks that are no real time. Matches by three bots must fit, while copies padded just past
 * either limit must be refused.
 */
#include "tournament/ReplayBound.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "app/commands/SimulateCommand.h"
#include "platform/log/Log.h"
#include "record/MatchRecord.h"

namespace tournament {
namespace {

TEST(ReplayBoundTest, TheBoundFollowsTheMatchClockAndNonsenseClocksCountAsNone) {
    const ReplayBound standard = replayBoundFor(120);
    EXPECT_GT(replayBoundFor(240).frames, standard.frames);
    EXPECT_GT(replayBoundFor(240).events, standard.events);
    EXPECT_EQ(replayBoundFor(-5).frames, replayBoundFor(0).frames);
    EXPECT_EQ(replayBoundFor(std::nan("")).frames, replayBoundFor(0).frames);
    EXPECT_EQ(replayBoundFor(std::numeric_limits<double>::infinity()).frames,
              replayBoundFor(0).frames);
    // 1e300 is finite, so a test for infinity alone does not catch it; the count has to stay below
    // 2^40 all the same.
    EXPECT_LT(replayBoundFor(1e300).frames, std::size_t{1} << 40);
}

TEST(ReplayBoundTest, EveryBotsMatchFitsAndAPaddedRecordDoesNot) {
    engine::CaptureLog log;
    for (const char* bot : {"careful", "fast", "sloppy"}) {
        game::MatchRecord record;
        game::simulateMatch({.seed = 9, .difficulty = 0, .bot = bot}, &record);
        EXPECT_FALSE(exceedsReplayBound(record)) << bot;
        const ReplayBound bound = replayBoundFor(record.matchTime_s);
        game::MatchRecord longer = record;
        // Ends at bound.frames + 1 frames, the smallest count over the limit.
        while (longer.input.frames() <= bound.frames)
            longer.input.beginFrame(1.0 / 60);
        ASSERT_TRUE(exceedsReplayBound(longer));
        EXPECT_NE(exceedsReplayBound(longer)->find("frames"), std::string::npos);
        game::MatchRecord busier = record;
        // Each added event sits at frame 0, so the frame count stays within its limit and the
        // refusal has to name the inputs.
        while (busier.input.events().size() <= bound.events)
            busier.input.addEvent({.frame = 0});
        ASSERT_TRUE(exceedsReplayBound(busier));
        EXPECT_NE(exceedsReplayBound(busier)->find("inputs"), std::string::npos);
    }
}

}  // namespace
}  // namespace tournament
