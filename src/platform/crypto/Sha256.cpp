/*
 * Computes SHA-256 through OpenSSL's EVP calls and writes digests as hexadecimal text; sha256Hex()
 * chains the two steps.
 */
#include "platform/crypto/Sha256.h"

#include <openssl/evp.h>

#include <memory>
#include <stdexcept>

namespace qm {
namespace {

// Lets unique_ptr free the context on every way out, the throw included.
struct ContextFree {
    void operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }
};

}  // namespace

Sha256Digest sha256(std::string_view bytes) {
    std::unique_ptr<EVP_MD_CTX, ContextFree> context(EVP_MD_CTX_new());
    Sha256Digest digest{};
    unsigned int length = 0;
    // The calls must run in this order, and || stops at the first failure, so a null context is
    // never used.
    if (!context || EVP_DigestInit_ex(context.get(), EVP_sha256(), nullptr) != 1 ||
        EVP_DigestUpdate(context.get(), bytes.data(), bytes.size()) != 1 ||
        EVP_DigestFinal_ex(context.get(), digest.data(), &length) != 1 || length != digest.size())
        throw std::runtime_error("SHA-256 failed in the crypto library");
    return digest;
}

std::string toHex(const Sha256Digest& digest) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(digest.size() * 2);
    for (const std::uint8_t byte : digest) {
        // High half first: 0x2f becomes "2f".
        hex += kDigits[byte >> 4];
        hex += kDigits[byte & 0xf];
    }
    return hex;
}

std::string sha256Hex(std::string_view bytes) {
    return toHex(sha256(bytes));
}

}  // namespace qm
