/*
 * Pins down the text and SHA-256 digest that bind a seed to a match id, then tests the check that
 * accepts or rejects a digest offered for them. A digest that can be computed outside the program
 * is the reference in all three tests, so hashing and checking are both held to the same outside
 * value.
 */
#include "record/SeedCommitment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

namespace game {
namespace {

// The value anyone gets from: printf 'quillmere-seed/1\n%s\n%s' 42 M-1 | sha256sum
constexpr const char* kSeed42MatchM1 =
    "3daf2c28b5017c396cb04c75d7f0673ba3ea5072b75922f36f24228f604a374b";

TEST(SeedCommitment, IsTheSha256OfTheDocumentedText) {
    EXPECT_EQ(SeedCommitment::message(42, "M-1"), "quillmere-seed/1\n42\nM-1");
    EXPECT_EQ(SeedCommitment::of(42, "M-1"), kSeed42MatchM1);
}

TEST(SeedCommitment, ChecksOutOnlyForItsOwnSeedAndMatch) {
    EXPECT_TRUE(SeedCommitment::checks(42, "M-1", kSeed42MatchM1));
    EXPECT_FALSE(SeedCommitment::checks(43, "M-1", kSeed42MatchM1));
    EXPECT_FALSE(SeedCommitment::checks(42, "M-2", kSeed42MatchM1));
    EXPECT_FALSE(SeedCommitment::checks(42, "", kSeed42MatchM1));
    // The newline between seed and id keeps "4" + "2\nM-1" from colliding with "42" + "M-1".
    EXPECT_NE(SeedCommitment::of(4, "2\nM-1"), SeedCommitment::of(42, "M-1"));
    EXPECT_NE(SeedCommitment::of(0, "x"), SeedCommitment::of(UINT64_MAX, "x"));
}

TEST(SeedCommitment, TakesEitherCaseAndSurroundingBlanksButNothingElse) {
    std::string upper = kSeed42MatchM1;
    // Taking the character as unsigned char matters, since std::toupper is undefined for negative
    // values. Digits pass through unchanged.
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    EXPECT_TRUE(SeedCommitment::checks(42, "M-1", upper));
    EXPECT_TRUE(SeedCommitment::checks(42, "M-1", std::string(" ") + kSeed42MatchM1 + "\n"));
    const std::string text = kSeed42MatchM1;
    // Well formed means exactly 64 hex digits: 63, 65 and a leading g must each fail.
    EXPECT_FALSE(SeedCommitment::isWellFormed(text.substr(1)));
    EXPECT_FALSE(SeedCommitment::isWellFormed(text + "0"));
    EXPECT_FALSE(SeedCommitment::isWellFormed("g" + text.substr(1)));
    // Keeps the length at 64 and spoils only the last character, so comparing a prefix would not
    // be enough.
    EXPECT_FALSE(SeedCommitment::checks(42, "M-1", text.substr(0, 63) + "x"));
    EXPECT_FALSE(SeedCommitment::isWellFormed(""));
}

}  // namespace
}  // namespace game
