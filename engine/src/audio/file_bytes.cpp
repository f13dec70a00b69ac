#include "audio/file_bytes.hpp"

#include <fstream>
#include <iterator>

namespace eg {

std::optional<std::vector<uint8_t>> read_file_bytes(const std::string& full_path) {
    std::ifstream in(full_path, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return bytes;
}

}  // namespace eg
