/*
 * Holds the number parser and the number writer to the standard library's from_chars and to_chars.
 * Random bit patterns are written by to_chars and read back by parseFloat and parseDouble; a list
 * of odd texts must be taken or refused as from_chars does; and formatShortestPortably must give
 * the same characters as to_chars. Values are compared by their bits where possible, and NaN is
 * treated apart. The generators have fixed seeds, so a failing bit pattern comes up again on the
 * next run.
 */
#include "platform/text/RealText.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace engine {
namespace {

// Without a format or precision, to_chars gives the shortest text that reads back to the same
// value. The longest such double takes 24 characters, as in -2.2250738585072014e-308, so 64 are
// ample. No terminating null is written, hence the length taken from result.ptr.
template <class T>
std::string shortest(T value) {
    std::array<char, 64> text{};
    const auto result = std::to_chars(text.data(), text.data() + text.size(), value);
    return std::string(text.data(), result.ptr);
}

// Every float written the shortest way reads back to the very same bits: the records' floats
// (clicks, match times) must replay exactly on every build.
TEST(RealText, ShortestTextOfAnyFloatReadsBackToTheSameBits) {
    std::mt19937 bits(23);
    for (int i = 0; i < 200000; ++i) {
        // Random bits rather than random values: every exponent is equally likely, so tiny, huge
        // and subnormal numbers all come up.
        const auto value = std::bit_cast<float>(static_cast<std::uint32_t>(bits()));
        // Infinities and NaN are left out; a NaN's payload bits would not survive being written as
        // text.
        if (!std::isfinite(value)) continue;
        const std::optional<float> back = parseFloat(shortest(value));
        ASSERT_TRUE(back) << shortest(value);
        // Compared as bits because == takes -0 and 0 for equal and would miss a lost sign.
        ASSERT_EQ(std::bit_cast<std::uint32_t>(*back), std::bit_cast<std::uint32_t>(value))
            << shortest(value);
    }
}

TEST(RealText, ShortestTextOfAnyDoubleReadsBackToTheSameBits) {
    // The 64-bit generator fills a whole double with one draw.
    std::mt19937_64 bits(23);
    for (int i = 0; i < 200000; ++i) {
        const auto value = std::bit_cast<double>(static_cast<std::uint64_t>(bits()));
        if (!std::isfinite(value)) continue;
        const std::optional<double> back = parseDouble(shortest(value));
        ASSERT_TRUE(back) << shortest(value);
        ASSERT_EQ(std::bit_cast<std::uint64_t>(*back), std::bit_cast<std::uint64_t>(value))
            << shortest(value);
    }
}

// The same texts are numbers, with the same values, as for the standard library's from_chars.
TEST(RealText, TakesExactlyWhatFromCharsTakes) {
    // Some texts part the two types: 1e39 is beyond the largest float, about 3.4e38, but an
    // ordinary double, while 1e309 is too large for both. 7e-46 lies just under half the smallest
    // float, 1.4e-45, so it would round to zero. Others are malformed, or have a sign, a space or
    // a tail that from_chars does not take.
    const char* const texts[] = {"0",
                                 "-0",
                                 "1",
                                 "0.1",
                                 ".5",
                                 "5.",
                                 "1e5",
                                 "1E-5",
                                 "1e+5",
                                 "00012.50",
                                 "3.4028235e38",
                                 "3.4028236e38",
                                 "1e39",
                                 "-1e39",
                                 "1.4e-45",
                                 "1e-46",
                                 "7e-46",
                                 "1e-400",
                                 "1e308",
                                 "1e309",
                                 "0e999",
                                 "0.000",
                                 "123456789012345678901234567890",
                                 "inf",
                                 "-INF",
                                 "Infinity",
                                 "infinit",
                                 "nan",
                                 "-NaN",
                                 "nan()",
                                 "nan(x_1)",
                                 "nan(x-1)",
                                 "nan(",
                                 "",
                                 "-",
                                 "+1",
                                 " 1",
                                 "1 ",
                                 "1e",
                                 "1e+",
                                 ".",
                                 "-.",
                                 "e5",
                                 "0x1p3",
                                 "1.2.3",
                                 "1,5",
                                 "--1",
                                 "1e5.0"};
    for (const char* text : texts) {
        const std::string_view view(text);
        float expectedFloat = 0;
        const auto f = std::from_chars(view.data(), view.data() + view.size(), expectedFloat);
        // from_chars succeeds on a valid beginning and stops there: "1.2.3" gives 1.2 with ptr at
        // the second point. The whole text counts as a number only if ptr reached the end.
        const bool fromCharsTakesFloat = f.ec == std::errc() && f.ptr == view.data() + view.size();
        const std::optional<float> gotFloat = parseFloat(view);
        EXPECT_EQ(gotFloat.has_value(), fromCharsTakesFloat) << '"' << text << '"';
        // NaN goes to the check below, since its payload bits need not agree; there only being NaN
        // and the sign are compared.
        if (gotFloat && fromCharsTakesFloat && !std::isnan(expectedFloat)) {
            EXPECT_EQ(std::bit_cast<std::uint32_t>(*gotFloat),
                      std::bit_cast<std::uint32_t>(expectedFloat))
                << text;
        }
        if (gotFloat && std::isnan(expectedFloat)) {
            EXPECT_TRUE(std::isnan(*gotFloat)) << text;
            EXPECT_EQ(std::signbit(*gotFloat), std::signbit(expectedFloat)) << text;
        }

        // The same comparison for double, with its own from_chars result, as a text refused for
        // float may be a good double.
        double expectedDouble = 0;
        const auto d = std::from_chars(view.data(), view.data() + view.size(), expectedDouble);
        const bool fromCharsTakesDouble = d.ec == std::errc() && d.ptr == view.data() + view.size();
        const std::optional<double> gotDouble = parseDouble(view);
        EXPECT_EQ(gotDouble.has_value(), fromCharsTakesDouble) << '"' << text << '"';
        if (gotDouble && fromCharsTakesDouble && !std::isnan(expectedDouble)) {
            EXPECT_EQ(std::bit_cast<std::uint64_t>(*gotDouble),
                      std::bit_cast<std::uint64_t>(expectedDouble))
                << text;
        }
    }
}

// The texts are the standard library's to_chars texts, character for character: a record
// written on any build reads and hashes the same.
TEST(RealText, WritesWhatToCharsWritesForAnyFloat) {
    std::mt19937 bits(7);
    // Picked by hand for the edges: both zeros, both infinities, the smallest subnormal 1e-45, the
    // smallest normal 1.17549435e-38, the largest float, and 16777216, which is 2^24, where floats
    // stop holding every whole number.
    std::vector<float> values = {0.0f,
                                 -0.0f,
                                 1.0f,
                                 0.1f,
                                 1e20f,
                                 1e-4f,
                                 123456789.0f,
                                 1e15f,
                                 0.3f,
                                 2.5f,
                                 100.0f,
                                 1e-45f,
                                 3.4028235e38f,
                                 1.17549435e-38f,
                                 std::numeric_limits<float>::infinity(),
                                 16777216.0f,
                                 0.001f,
                                 -std::numeric_limits<float>::infinity(),
                                 9.999999e-5f,
                                 1e7f};
    for (int i = 0; i < 200000; ++i)
        values.push_back(std::bit_cast<float>(static_cast<std::uint32_t>(bits())));
    // Multiples of 1/64 are exact in a float and run from 0 to 19999 / 64 = 312.484375, everyday
    // sizes that random bits seldom give.
    for (int i = 0; i < 20000; ++i)
        values.push_back(static_cast<float>(i) / 64.0f);
    for (const float value : values) {
        // Libraries differ in how to_chars spells a NaN, so NaN is checked after the loop against
        // fixed texts instead.
        if (std::isnan(value)) continue;
        // The message gives the bits, since the text of the value is the very thing in dispute.
        ASSERT_EQ(formatShortestPortably(value), shortest(value))
            << std::bit_cast<std::uint32_t>(value);
    }
    EXPECT_EQ(formatShortestPortably(std::numeric_limits<float>::quiet_NaN()), "nan");
    EXPECT_EQ(formatShortest(std::numeric_limits<float>::quiet_NaN()), "nan");
    // The sign of a NaN is written too, by both functions.
    EXPECT_EQ(formatShortestPortably(-std::numeric_limits<float>::quiet_NaN()), "-nan");
    EXPECT_EQ(formatShortest(-std::numeric_limits<float>::quiet_NaN()), "-nan");
}

TEST(RealText, WritesWhatToCharsWritesForAnyDouble) {
    std::mt19937_64 bits(7);
    // Among these are the smallest subnormal, the smallest normal and the largest double.
    // 9007199254740993 is 2^53 + 1, which a double cannot hold, so the literal itself becomes
    // 9007199254740992.
    std::vector<double> values = {0.0,
                                  -0.0,
                                  1.0,
                                  0.1,
                                  1e22,
                                  1e23,
                                  5e-324,
                                  1.7976931348623157e308,
                                  2.2250738585072014e-308,
                                  1.0 / 60,
                                  0.016666666666666666,
                                  9007199254740993.0,
                                  123456789012345680.0,
                                  1e-7,
                                  1e21};
    for (int i = 0; i < 100000; ++i)
        values.push_back(std::bit_cast<double>(static_cast<std::uint64_t>(bits())));
    // Frame times as a real clock gives them: small, with every bit of the fraction used.
    std::uniform_real_distribution<double> frame(0.0, 0.1);
    // Draws on from the same generator. The standard does not fix how the distribution turns bits
    // into values, so these may differ from one library to another despite the seed.
    for (int i = 0; i < 100000; ++i)
        values.push_back(frame(bits));
    for (const double value : values) {
        if (std::isnan(value)) continue;
        ASSERT_EQ(formatShortestPortably(value), shortest(value))
            << std::bit_cast<std::uint64_t>(value);
    }
}

}  // namespace
}  // namespace engine
