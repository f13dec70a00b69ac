#include "engine/core/process_memory.hpp"

#include <unistd.h>

#include <fstream>
#include <string>

namespace eg {

std::optional<uint64_t> process_resident_bytes() {
    // statm: total and resident pages, then more we do not need.
    std::ifstream statm("/proc/self/statm");
    uint64_t total_pages = 0, resident_pages = 0;
    if (!(statm >> total_pages >> resident_pages)) return std::nullopt;
    const long page = ::sysconf(_SC_PAGESIZE);
    if (page <= 0) return std::nullopt;
    return resident_pages * static_cast<uint64_t>(page);
}

std::optional<uint64_t> system_available_bytes() {
    std::ifstream meminfo("/proc/meminfo");
    std::string key, unit;
    uint64_t value = 0;
    while (meminfo >> key >> value) {
        std::getline(meminfo, unit);  // " kB", or nothing for counts
        if (key == "MemAvailable:") return value * 1024;
    }
    return std::nullopt;
}

}  // namespace eg
