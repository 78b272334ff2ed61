// `--seed` takes exactly the numbers a seed holds, on every command; anything else is bad input
// (exit code 2) with a message that quotes it, never a seed of 0 or a wrapped one.
#include "app/SeedOption.h"

#include <gtest/gtest.h>

#include <ostream>

#include <string>
#include <vector>

#include "app/App.h"

namespace game {
namespace {

// A leading zero does not turn the number octal, so "007" is 7. The last value is 2^64 - 1, the
// most a 64-bit unsigned seed can hold.
TEST(SeedOption, TakesDecimalDigitsFromZeroToTheLargestSeed) {
    EXPECT_EQ(parseSeed("0"), 0u);
    EXPECT_EQ(parseSeed("42"), 42u);
    EXPECT_EQ(parseSeed("007"), 7u);
    EXPECT_EQ(parseSeed("18446744073709551615"), 18446744073709551615u);
}

struct BadSeed {
    const char* name;
    const char* text;
};
// GoogleTest finds this overload by argument-dependent lookup and prints the case's name in
// failures instead of the struct's raw bytes.
void PrintTo(const BadSeed& seed, std::ostream* os) {
    *os << seed.name;
}

class BadSeedTest : public ::testing::TestWithParam<BadSeed> {};

// Each text goes first to the parser alone, then through App::run with three different commands,
// so a command that skipped the check would show up by name.
TEST_P(BadSeedTest, IsNoSeedAndEveryCommandRefusesItWithExitCodeTwo) {
    const std::string text = GetParam().text;
    EXPECT_FALSE(parseSeed(text).has_value());
    for (const std::vector<std::string>& command :
         {std::vector<std::string>{"draws"}, {"simulate"}, {"play", "--frames", "1"}}) {
        std::vector<std::string> args{"quillmere"};
        args.insert(args.end(), command.begin(), command.end());
        args.push_back("--seed");
        args.push_back(text);
        // These pointers reach into the strings of args, so args must be complete before the loop
        // and stay unchanged until run returns.
        std::vector<char*> argv;
        for (std::string& a : args)
            argv.push_back(a.data());
        testing::internal::CaptureStderr();
        testing::internal::CaptureStdout();
        const int code = App().run(static_cast<int>(argv.size()), argv.data());
        // Ends the capture and drops the text; only the exit code and standard error are judged.
        testing::internal::GetCapturedStdout();
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(code, 2) << command[0];
        EXPECT_NE(err.find("is not a seed"), std::string::npos) << command[0] << ": " << err;
    }
}

// Case names use letters and underscores because GoogleTest accepts no other punctuation in them.
// The number one past the largest is 2^64, which would wrap to 0 in 64 bits.
INSTANTIATE_TEST_SUITE_P(Seeds, BadSeedTest,
                         ::testing::Values(BadSeed{"empty", ""}, BadSeed{"minus_one", "-1"},
                                           BadSeed{"plus", "+5"}, BadSeed{"leading_space", " 5"},
                                           BadSeed{"trailing_space", "5 "},
                                           BadSeed{"one_past_the_largest", "18446744073709551616"},
                                           BadSeed{"hex", "0x10"}, BadSeed{"exponent", "1e3"},
                                           BadSeed{"fraction", "1.5"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game
