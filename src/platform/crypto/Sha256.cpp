/*
 * Writes a digest as text, two digits per byte with the high half first, so the byte 0x3f becomes
 * "3f".
 */
#include "platform/crypto/Sha256.h"

namespace engine {

std::string toHex(const Sha256Digest& digest) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(digest.size() * 2);
    for (const std::uint8_t byte : digest) {
        hex += kDigits[byte >> 4];
        hex += kDigits[byte & 0xf];
    }
    return hex;
}

std::string sha256Hex(std::string_view bytes) {
    return toHex(sha256(bytes));
}

}  // namespace engine
