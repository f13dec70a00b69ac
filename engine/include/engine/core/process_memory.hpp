// What the operating system tells of memory, for the diagnostics: figures where the platform
// has them, nothing where it has none (so a report prints "n/a", never a made-up zero).
#pragma once

#include <cstdint>
#include <optional>

namespace eg {

// Bytes of this process's memory resident in RAM now (Linux: /proc/self/statm); nothing
// where the platform does not say.
std::optional<uint64_t> process_resident_bytes();
// Bytes of RAM the system could still hand out without swapping (Linux: MemAvailable of
// /proc/meminfo); nothing where the platform does not say.
std::optional<uint64_t> system_available_bytes();

}  // namespace eg
