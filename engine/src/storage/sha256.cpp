#include "engine/storage/sha256.hpp"

#include <sodium.h>

namespace eg {

std::string sha256_hex(std::string_view text) {
    // Cheap after the first call; SHA-256 has no run-time choices, so a failure changes nothing.
    [[maybe_unused]] const int ready = sodium_init();
    unsigned char digest[crypto_hash_sha256_BYTES];
    crypto_hash_sha256(digest, reinterpret_cast<const unsigned char*>(text.data()), text.size());
    static constexpr char HEX[] = "0123456789abcdef";
    std::string out;
    out.reserve(2 * sizeof digest);
    for (unsigned char b : digest) {
        out += HEX[b >> 4];
        out += HEX[b & 0x0F];
    }
    return out;
}

}  // namespace eg
