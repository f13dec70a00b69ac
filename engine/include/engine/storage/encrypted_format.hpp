// Pass-phrase encryption of whole files: authenticated, so a wrong pass phrase or any damage
// is detected and nothing is returned.
//
// Byte layout (all sizes in bytes):
//   0   5   magic "EGENC"
//   5   1   format version, 1
//   6  16   salt, random per file
//  22  24   nonce, random per file
//  46   n   XChaCha20-Poly1305 (IETF) ciphertext of the content, followed by its 16-byte tag;
//           the 46 header bytes are its associated data, so they are authenticated too.
// Key: 32 bytes of BLAKE2b (crypto_generichash) over the pass phrase, keyed with the salt.
// That is fast on purpose: the pass phrases used here are long and random, not chosen by
// people, so a slow password hash would buy nothing.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/error.hpp"

namespace eg {

constexpr std::string_view ENCRYPTED_MAGIC = "EGENC";
constexpr unsigned char ENCRYPTED_VERSION = 1;
constexpr size_t ENCRYPTED_HEADER_SIZE = 46;
constexpr size_t ENCRYPTED_TAG_SIZE = 16;

// The file bytes holding `content` encrypted with `pass_phrase`, with a fresh salt and nonce;
// nullopt when libsodium cannot start.
std::optional<std::string> encrypt_with_pass_phrase(std::string_view content, std::string_view pass_phrase);

// The content of encrypted file bytes. nullopt for bytes too short or without the magic and
// version (ERR_FILE_UNRECOGNIZED in `*error`), or that fail authentication: a wrong pass
// phrase, a changed or cut byte (ERR_FILE_CORRUPT).
std::optional<std::string> decrypt_with_pass_phrase(std::string_view bytes, std::string_view pass_phrase,
                                                    Error* error = nullptr);

}  // namespace eg
