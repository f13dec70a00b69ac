#include "audio/file_bytes.hpp"

#include <filesystem>
#include <fstream>

namespace eg {

std::optional<std::vector<uint8_t>> read_file_bytes(const std::string& full_path) {
    // One read of the known size: a byte-wise copy through stream iterators took milliseconds.
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(full_path, ec);  // fails for a folder too
    std::ifstream in(full_path, std::ios::binary);
    if (ec || !in) return std::nullopt;
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size))) return std::nullopt;
    return bytes;
}

}  // namespace eg
