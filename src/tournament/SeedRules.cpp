/*
 * Draws seeds, ids and tokens from OpenSSL's random generator and ties seeds to ids by a
 * commitment. Every random value here passes through fillRandom, which throws instead of letting a
 * caller go on with unfilled bytes.
 */
#include "tournament/SeedRules.h"

#include <openssl/rand.h>

#include <cstring>
#include <stdexcept>
#include <vector>

#include "record/SeedCommitment.h"

namespace tournament {
namespace {

void fillRandom(unsigned char* bytes, std::size_t count) {
    if (RAND_bytes(bytes, static_cast<int>(count)) != 1)
        throw std::runtime_error("the system's random generator gave nothing");
}

std::string hexOf(const unsigned char* bytes, std::size_t count) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    text.reserve(count * 2);
    for (std::size_t i = 0; i < count; ++i) {
        // High half first, so the byte 0xA7 becomes "a7".
        text += kDigits[bytes[i] >> 4];
        text += kDigits[bytes[i] & 0xF];
    }
    return text;
}

}  // namespace

std::uint64_t freshSeed() {
    unsigned char bytes[8];
    fillRandom(bytes, sizeof bytes);
    std::uint64_t seed = 0;
    // Copies the raw bytes; their order differs between machines but does not matter for random
    // bits.
    std::memcpy(&seed, bytes, sizeof seed);
    return seed;
}

std::string randomHex(std::size_t count) {
    std::vector<unsigned char> bytes(count);
    fillRandom(bytes.data(), count);
    return hexOf(bytes.data(), count);
}

std::string freshId(char prefix) {
    return std::string(1, prefix) + "-" + randomHex(8);
}

bool isId(std::string_view text, char prefix) {
    // 18 is the prefix, the dash and the 16 digits that freshId gets from 8 bytes. The length is
    // tested first, so the indexing stays in range.
    if (text.size() != 18 || text[0] != prefix || text[1] != '-') return false;
    for (char c : text.substr(2))
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

std::string commitmentTo(std::uint64_t seed, std::string_view id) {
    return game::SeedCommitment::of(seed, id);
}

}  // namespace tournament
