// Fuzzes the encrypted-file reader. The first byte picks what the rest is:
//   even: the bytes of a file on disk, read through FileAccess::open_encrypted, which must
//         refuse them unless they authenticate (random bytes never do);
//   odd:  the content of a save: it is encrypted, one byte of the sealed file chosen by the
//         input is changed, and the damaged file must not open, while the intact one must give
//         the content back, and what it holds as JSON must parse the same after decryption.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "engine/json/json_reader.hpp"
#include "engine/storage/encrypted_format.hpp"
#include "engine/storage/file_access.hpp"

namespace {

constexpr const char* PASS = "b9f0c4e2a7d1468fb3e5c9a0d2f7e1b4c6a8d0f2e4b6c8a0";

// One file per fuzzing process, in the temporary folder.
const std::string& scratch_path() {
    static const std::string path = [] {
        const char* dir = std::getenv("TMPDIR");
        return std::string(dir && dir[0] ? dir : "/tmp") + "/eg-fuzz-encrypted-" + std::to_string(::getpid());
    }();
    return path;
}

void read_as_file(std::string_view bytes) {
    const std::string& path = scratch_path();
    {
        // A plain stream, not a FileAccess save: its flush to disk would slow every run.
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out) return;
    }
    auto r = eg::FileAccess::open_encrypted(path, eg::FileAccess::Mode::READ, PASS);
    if (r) (void)eg::json::parse(r->get_as_text());
    ::unlink(path.c_str());
}

void seal_and_damage(std::string_view content, uint8_t selector) {
    std::optional<std::string> sealed = eg::encrypt_with_pass_phrase(content, PASS);
    if (!sealed) __builtin_trap();
    std::optional<std::string> opened = eg::decrypt_with_pass_phrase(*sealed, PASS);
    if (!opened || *opened != content) __builtin_trap();
    std::string damaged = *sealed;
    size_t at = (static_cast<size_t>(selector) * 7919u + content.size()) % damaged.size();
    damaged[at] = static_cast<char>(damaged[at] ^ (selector | 1));
    if (eg::decrypt_with_pass_phrase(damaged, PASS)) __builtin_trap();
    if (eg::decrypt_with_pass_phrase(sealed->substr(0, at), PASS)) __builtin_trap();
    std::optional<eg::Variant> direct = eg::json::parse(content);
    std::optional<eg::Variant> through = eg::json::parse(*opened);
    if (direct.has_value() != through.has_value() || (direct && !(*direct == *through))) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
    if (data[0] % 2 == 0) read_as_file(rest);
    else seal_and_damage(rest, data[0]);
    return 0;
}
