/*
 * Runs the verify-seed command through one helper and checks its exit codes and messages: 0 with
 * OK when seed, match id and commitment agree, 1 with MISMATCH when they do not, 2 with a reason
 * when an argument cannot be read. The commitments come from SeedCommitment::of, directly or
 * through the local platform's committer, so the tests tie the command to the code that commits a
 * match.
 */
#include "app/commands/VerifySeedCommand.h"

#include <gtest/gtest.h>

#include <CLI/CLI.hpp>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "record/SeedCommitment.h"
#include "support/CommandRun.h"
#include "tournament/local/LocalPlatform.h"

namespace game {
namespace {

using Result = support::CommandResult;

Result verifySeed(std::vector<std::string> args) {
    return support::runCommand<VerifySeedCommand>("verify-seed", std::move(args));
}

TEST(VerifySeedCommand, ACommitmentChecksOutForItsSeedAndFailsForAnyOther) {
    const std::string commitment = SeedCommitment::of(987654321, "local-7");
    const Result ok =
        verifySeed({"--seed", "987654321", "--match-id", "local-7", "--commitment", commitment});
    EXPECT_EQ(ok.code, 0) << ok.err;
    EXPECT_NE(ok.out.find("OK"), std::string::npos);
    for (const char* other : {"987654320", "987654322", "0", "18446744073709551615"}) {
        const Result r =
            verifySeed({"--seed", other, "--match-id", "local-7", "--commitment", commitment});
        EXPECT_EQ(r.code, 1) << other;
        EXPECT_NE(r.err.find("MISMATCH"), std::string::npos) << r.err;
    }
    // The seed is right and only the id differs, so this fails if the commitment covers the seed
    // alone.
    EXPECT_EQ(
        verifySeed({"--seed", "987654321", "--match-id", "local-8", "--commitment", commitment})
            .code,
        1);
}

TEST(VerifySeedCommand, TheLocalPlatformsCommitmentChecksOutWithTheRevealedSeedAndId) {
    tournament::LocalPlatform platform;
    platform.setSeedCommitter(
        [](std::uint64_t seed, const std::string& id) { return SeedCommitment::of(seed, id); });
    // The commitment is taken from the deal before beginMatch, the seed and id from the deal after
    // it, so the check spans both stages.
    const tournament::DealtMatch shown = platform.dealNextMatch();
    platform.beginMatch();
    const tournament::DealtMatch revealed = platform.dealtMatch();
    const auto check = [&](std::uint64_t seed) {
        return verifySeed({"--seed", std::to_string(seed), "--match-id", revealed.id,
                           "--commitment", shown.commitment})
            .code;
    };
    EXPECT_EQ(check(revealed.seed), 0);
    EXPECT_EQ(check(revealed.seed + 1), 1);
    // Only the top bit differs, so a seed cut to its low 63 bits on the way would wrongly pass.
    EXPECT_EQ(check(revealed.seed ^ (1ull << 63)), 1);
}

TEST(VerifySeedCommand, BadInputIsExitTwoWithAReason) {
    const std::string commitment = SeedCommitment::of(1, "m");
    const Result shortHash =
        verifySeed({"--seed", "1", "--match-id", "m", "--commitment", commitment.substr(2)});
    EXPECT_EQ(shortHash.code, 2);
    EXPECT_NE(shortHash.err.find("64 hexadecimal digits"), std::string::npos) << shortHash.err;
    // "-1" must not wrap around to the largest seed.
    const Result negative =
        verifySeed({"--seed", "-1", "--match-id", "m", "--commitment", commitment});
    EXPECT_EQ(negative.code, 2);
    EXPECT_NE(negative.err.find("\"-1\""), std::string::npos) << negative.err;
}

}  // namespace
}  // namespace game
