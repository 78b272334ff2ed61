#pragma once
// How a tournament deals: one seed for every entrant, drawn from the system's cryptographic
// generator (a seed anyone could guess would let them play the match before it starts), and a
// commitment to it published when the tournament is created: SHA-256 of
// "quillmere-seed/1\n<seed>\n<tournament id>", the game's own SeedCommitment, so after the close
// `quillmere verify-seed --seed S --match-id <tournament id> --commitment C` checks it. Each entry
// plays the seed under a match id of its own ("M-" and 16 hexadecimal digits, the local platform's
// form), and its record's commitment line is the same rule applied to that id.
#include <cstdint>
#include <string>
#include <string_view>

namespace tournament {

// Throws std::runtime_error when the system has no randomness to give.
std::uint64_t freshSeed();
// `prefix`, '-' and 16 lower-case hexadecimal digits: "T-…" a tournament, "M-…" a match,
// "P-…" a player.
std::string freshId(char prefix);
// 2 * `bytes` lower-case hexadecimal digits of fresh randomness (tokens, keys, claims).
std::string randomHex(std::size_t bytes);
// True for an id of that form.
bool isId(std::string_view text, char prefix);

// The commitment to `seed` under `id` (a tournament's or a match's).
std::string commitmentTo(std::uint64_t seed, std::string_view id);

}  // namespace tournament
