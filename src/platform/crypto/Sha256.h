#pragma once
// SHA-256 from a maintained crypto library (OpenSSL's EVP on the desktop, OpensslSha256.cpp;
// nettle in the browser, platform/web/Sha256Nettle.cpp), never a hand-written hash: digests
// that players and the platform check must come from code that many others check too.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

using Sha256Digest = std::array<std::uint8_t, 32>;

// Throws std::runtime_error only when the library itself fails (out of memory).
Sha256Digest sha256(std::string_view bytes);
// Lower-case hexadecimal, 64 characters.
std::string toHex(const Sha256Digest& digest);
std::string sha256Hex(std::string_view bytes);

}  // namespace engine
