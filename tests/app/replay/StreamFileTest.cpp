/*
 * Feeds text to the stream reader and checks the floats it returns or the exact error it throws.
 * Values must lie in [0, 1) after rounding to single precision, blank lines and the space around a
 * number are passed over, and an error names the source and the line.
 */
#include "app/replay/StreamFile.h"

#include <gtest/gtest.h>

#include <sstream>

namespace game {
namespace {

std::vector<float> read(const std::string& text) {
    std::istringstream in(text);
    return readStream(in, "s.txt");
}

TEST(StreamFile, ReadsEachLineAsASinglePrecisionValue) {
    // 0.1 is kept as the float nearest to it, not a double rounded twice.
    EXPECT_EQ(read("0\n0.1\n\n  0.99999994 \r\n"), (std::vector<float>{0, 0.1f, 0.99999994f}));
    EXPECT_TRUE(read("").empty());
}

TEST(StreamFile, RefusesWhatIsNotAStreamValueNamingTheLine) {
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"0.5\nabc\n", "s.txt, line 2: \"abc\" is not a decimal number"},
        {"0.5x\n", "s.txt, line 1: \"0.5x\" is not a decimal number"},
        {"1\n", "s.txt, line 1: 1 is outside [0, 1)"},
        {"-0.25\n", "s.txt, line 1: -0.25 is outside [0, 1)"},
        // Rounds up to 1 in single precision, which the stream never gives.
        {"0.99999999\n", "s.txt, line 1: 0.99999999 is outside [0, 1)"},
        {"nan\n", "s.txt, line 1: \"nan\" is not a decimal number"},
    };
    for (const Case& c : cases) {
        try {
            // Coming back from this call means nothing was thrown, which is the failure; an
            // exception of another type passes the catch below and fails the test in gtest.
            read(c.text);
            ADD_FAILURE() << c.text << " was accepted";
        } catch (const StreamFileError& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

TEST(StreamFile, AMissingFileIsAClearError) {
    EXPECT_THROW(readStreamFile("/nonexistent/stream.txt"), StreamFileError);
}

}  // namespace
}  // namespace game
