/*
 * Builds the text that ties a seed to a match id, hashes it, and checks a given commitment against
 * a fresh hash. The check first insists on 64 hexadecimal digits. Only then does it compare digit
 * by digit, lowering the given text's case.
 */
#include "record/SeedCommitment.h"

#include <cctype>

#include "platform/crypto/Sha256.h"

namespace game {
namespace {

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return text;
}

}  // namespace

std::string SeedCommitment::message(std::uint64_t seed, std::string_view matchId) {
    // The line break ends the seed's digits, so seed 4 with id "21" and seed 42 with id "1" hash
    // different texts.
    return "quillmere-seed/1\n" + std::to_string(seed) + "\n" + std::string(matchId);
}

std::string SeedCommitment::of(std::uint64_t seed, std::string_view matchId) {
    return engine::sha256Hex(message(seed, matchId));
}

bool SeedCommitment::isWellFormed(std::string_view commitment) {
    commitment = trimmed(commitment);
    if (commitment.size() != 64) return false;
    for (const char c : commitment)
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

bool SeedCommitment::checks(std::uint64_t seed, std::string_view matchId,
                            std::string_view commitment) {
    if (!isWellFormed(commitment)) return false;
    // isWellFormed() trimmed only its own copy, so the blanks must go here too before positions
    // are compared.
    commitment = trimmed(commitment);
    const std::string expected = of(seed, matchId);
    for (std::size_t i = 0; i < expected.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(commitment[i])) != expected[i]) return false;
    return true;
}

}  // namespace game
