/*
 * Turns a byte string into a self-contained encrypted blob and back, using a pass phrase. The blob
 * is a header (magic, version, salt, nonce), then the ciphertext with its tag at the end.
 * Encryption fills the header first, because the key comes from its salt and the tag covers it;
 * decryption checks size, magic and version before it derives the same key and opens the rest.
 */
#include "engine/storage/encrypted_format.hpp"

#include <sodium.h>

#include <cstring>

namespace eg {
namespace {

constexpr size_t SALT_SIZE = 16;
constexpr size_t NONCE_SIZE = crypto_aead_xchacha20poly1305_ietf_NPUBBYTES;
constexpr size_t KEY_SIZE = crypto_aead_xchacha20poly1305_ietf_KEYBYTES;
constexpr size_t SALT_AT = 6;
// Salt from 6 to 21, nonce from 22 to 45: the header is 46 bytes with the 24-byte nonce, which the
// assert below ties to the declared size.
constexpr size_t NONCE_AT = SALT_AT + SALT_SIZE;

static_assert(NONCE_AT + NONCE_SIZE == ENCRYPTED_HEADER_SIZE);
static_assert(crypto_aead_xchacha20poly1305_ietf_ABYTES == ENCRYPTED_TAG_SIZE);
static_assert(SALT_SIZE >= crypto_generichash_KEYBYTES_MIN);

const unsigned char* bytes_of(std::string_view s) { return reinterpret_cast<const unsigned char*>(s.data()); }

// Derives the file key; the caller wipes it after use.
void derive_key(unsigned char (&key)[KEY_SIZE], std::string_view pass_phrase, const unsigned char* salt) {
    // The salt goes in as the hash's key, which is why its size must reach the library's minimum
    // key length.
    crypto_generichash(key, KEY_SIZE, bytes_of(pass_phrase), pass_phrase.size(), salt, SALT_SIZE);
}

}  // namespace

std::optional<std::string> encrypt_with_pass_phrase(std::string_view content, std::string_view pass_phrase) {
    if (sodium_init() < 0) return std::nullopt;
    // Sized once so the cipher writes straight into place: 10 bytes of content give 46 + 10 + 16 =
    // 72.
    std::string out(ENCRYPTED_HEADER_SIZE + content.size() + ENCRYPTED_TAG_SIZE, '\0');
    auto* header = reinterpret_cast<unsigned char*>(out.data());
    std::memcpy(header, ENCRYPTED_MAGIC.data(), ENCRYPTED_MAGIC.size());
    header[ENCRYPTED_MAGIC.size()] = ENCRYPTED_VERSION;
    // Fresh on each call, so the same content and pass phrase give different bytes every time.
    randombytes_buf(header + SALT_AT, SALT_SIZE);
    randombytes_buf(header + NONCE_AT, NONCE_SIZE);

    unsigned char key[KEY_SIZE];
    derive_key(key, pass_phrase, header + SALT_AT);
    unsigned long long written = 0;
    crypto_aead_xchacha20poly1305_ietf_encrypt(header + ENCRYPTED_HEADER_SIZE, &written, bytes_of(content), content.size(),
                                               header, ENCRYPTED_HEADER_SIZE, nullptr, header + NONCE_AT, key);
    sodium_memzero(key, sizeof key);
    return out;
}

std::optional<std::string> decrypt_with_pass_phrase(std::string_view bytes, std::string_view pass_phrase, Error* error) {
    auto fail = [&](Error e) -> std::optional<std::string> {
        if (error) *error = e;
        return std::nullopt;
    };
    // The size test comes first, since the index below and the subtractions further down rely on
    // it. Exactly 62 bytes passes and stands for empty content.
    if (bytes.size() < ENCRYPTED_HEADER_SIZE + ENCRYPTED_TAG_SIZE || bytes.substr(0, ENCRYPTED_MAGIC.size()) != ENCRYPTED_MAGIC ||
        static_cast<unsigned char>(bytes[ENCRYPTED_MAGIC.size()]) != ENCRYPTED_VERSION)
        return fail(Error::ERR_FILE_UNRECOGNIZED);
    if (sodium_init() < 0) return fail(Error::ERR_UNAVAILABLE);

    const unsigned char* header = bytes_of(bytes);
    const size_t sealed_size = bytes.size() - ENCRYPTED_HEADER_SIZE;
    std::string out(sealed_size - ENCRYPTED_TAG_SIZE, '\0');
    unsigned char key[KEY_SIZE];
    derive_key(key, pass_phrase, header + SALT_AT);
    unsigned long long length = 0;
    const int result = crypto_aead_xchacha20poly1305_ietf_decrypt(
        reinterpret_cast<unsigned char*>(out.data()), &length, nullptr, header + ENCRYPTED_HEADER_SIZE, sealed_size, header,
        ENCRYPTED_HEADER_SIZE, header + NONCE_AT, key);
    sodium_memzero(key, sizeof key);
    // A wrong pass phrase and a changed byte in header or body end up here alike; the tag cannot
    // tell them apart.
    if (result != 0) return fail(Error::ERR_FILE_CORRUPT);
    out.resize(static_cast<size_t>(length));
    if (error) *error = Error::OK;
    return out;
}

}  // namespace eg
