// SHA-256 from nettle, the web build's crypto library (OpenSSL's is the desktop's): the same
// digests from another maintained implementation that builds small for the web.
#include <nettle/sha2.h>

#include "platform/crypto/Sha256.h"

namespace engine {

Sha256Digest sha256(std::string_view bytes) {
    sha256_ctx context;
    sha256_init(&context);
    sha256_update(&context, bytes.size(), reinterpret_cast<const std::uint8_t*>(bytes.data()));
    Sha256Digest digest{};
    sha256_digest(&context, digest.size(), digest.data());
    return digest;
}

}  // namespace engine
