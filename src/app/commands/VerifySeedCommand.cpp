/*
 * Tests a revealed seed and match id against the commitment shown beforehand. addTo binds the
 * three required options to the members, so run has its values only once the parser has parsed,
 * and the object must still exist when it does. The verdict goes to out, refusals and mismatches
 * to err.
 */
#include "app/commands/VerifySeedCommand.h"

#include <CLI/CLI.hpp>

#include <ostream>

#include "app/SeedRange.h"
#include "platform/log/QuotedInput.h"
#include "record/SeedCommitment.h"

namespace game {

CLI::App& VerifySeedCommand::addTo(CLI::App& parser) {
    CLI::App& command = *parser.add_subcommand(
        "verify-seed", "Check a match's seed commitment against the seed revealed after it");
    command.add_option("--seed", seed_, "The seed the platform revealed")->required();
    command.add_option("--match-id", matchId_, "The match's id")->required();
    command.add_option("--commitment", commitment_, "The commitment shown before the match")
        ->required();
    return command;
}

int VerifySeedCommand::run(std::ostream& out, std::ostream& err) const {
    std::uint64_t seed = 0;
    try {
        // The seed arrives as text; one that requireSeed rejects with invalid_argument ends here
        // with 2, before the commitment is looked at.
        seed = requireSeed(seed_);
    } catch (const std::invalid_argument& e) {
        err << "quillmere verify-seed: " << e.what() << '\n';
        return 2;
    }
    // Tested before the comparison, so a malformed commitment gives 2 and is not reported as a
    // mismatch, which gives 1.
    if (!SeedCommitment::isWellFormed(commitment_)) {
        err << "quillmere verify-seed: the commitment must be 64 hexadecimal digits (SHA-256), "
               "not "
            << engine::quotedInput(commitment_) << '\n';
        return 2;
    }
    if (!SeedCommitment::checks(seed, matchId_, commitment_)) {
        err << "quillmere verify-seed: MISMATCH: the commitment does not belong to seed " << seed
            << " and match " << engine::quotedInput(matchId_) << " (their commitment is "
            << SeedCommitment::of(seed, matchId_) << ")\n";
        return 1;
    }
    out << "OK: the commitment belongs to seed " << seed << " and match "
        << engine::quotedInput(matchId_) << '\n';
    return 0;
}

}  // namespace game
