#pragma once
// SeedCommitment: before a match the platform shows SHA-256 of the match's seed and id; after it
// the seed is revealed, and anyone can check that the match was dealt from the seed committed to.
// The hashed text is "quillmere-seed/1\n<seed in decimal>\n<match id>", so a player can check it
// without us: printf 'quillmere-seed/1\n%s\n%s' 42 M-1 | sha256sum
// The match id keeps two matches dealt from the same seed from sharing a commitment.
#include <cstdint>
#include <string>
#include <string_view>

namespace game {

class SeedCommitment {
  public:
    // The hashed text, for anyone who wants to see what was committed to.
    static std::string message(std::uint64_t seed, std::string_view matchId);
    // 64 lower-case hexadecimal digits.
    static std::string of(std::uint64_t seed, std::string_view matchId);
    // True when `commitment` (hex, either case, surrounding blanks ignored) is the commitment to
    // this seed and match id.
    static bool checks(std::uint64_t seed, std::string_view matchId, std::string_view commitment);
    // A 64-digit hexadecimal text.
    static bool isWellFormed(std::string_view commitment);
};

}  // namespace game
