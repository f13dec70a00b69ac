// Reads a whole file into memory, for the sound loaders.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace eg {

// The bytes of the file at `full_path`; empty when it cannot be opened or read.
std::optional<std::vector<uint8_t>> read_file_bytes(const std::string& full_path);

}  // namespace eg
