// SHA-256 through OpenSSL's EVP: the desktop's crypto library.
#include <openssl/evp.h>

#include <memory>
#include <stdexcept>

#include "platform/crypto/Sha256.h"

namespace engine {
namespace {

// Lets unique_ptr free the context on every way out of the hash, the throw included.
struct ContextFree {
    void operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }
};

}  // namespace

Sha256Digest sha256(std::string_view bytes) {
    std::unique_ptr<EVP_MD_CTX, ContextFree> context(EVP_MD_CTX_new());
    Sha256Digest digest{};
    unsigned int length = 0;
    // Each call returns 1 on success, and the chain stops at the first failure, so no step runs on
    // a context the one before left unready.
    if (!context || EVP_DigestInit_ex(context.get(), EVP_sha256(), nullptr) != 1 ||
        EVP_DigestUpdate(context.get(), bytes.data(), bytes.size()) != 1 ||
        EVP_DigestFinal_ex(context.get(), digest.data(), &length) != 1 || length != digest.size())
        throw std::runtime_error("SHA-256 failed in the crypto library");
    return digest;
}

}  // namespace engine
