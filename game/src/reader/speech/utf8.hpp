// UTF-8 to code points and back for the verse speech code (which builds without the engine);
// a damaged byte stands for itself as U+FFFD.
#pragma once

#include <utf8proc.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace game::speech {

// The code points of `text`; with `starts`, also the byte offset where each one begins.
inline std::vector<utf8proc_int32_t> decode_utf8(std::string_view text, std::vector<uint32_t>* starts = nullptr) {
    std::vector<utf8proc_int32_t> out;
    out.reserve(text.size());
    const auto* at = reinterpret_cast<const utf8proc_uint8_t*>(text.data());
    utf8proc_ssize_t left = static_cast<utf8proc_ssize_t>(text.size());
    while (left > 0) {
        utf8proc_int32_t c = 0;
        utf8proc_ssize_t n = utf8proc_iterate(at, left, &c);
        if (n <= 0) {
            c = 0xFFFD;
            n = 1;
        }
        out.push_back(c);
        if (starts) starts->push_back(static_cast<uint32_t>(text.size() - static_cast<size_t>(left)));
        at += n;
        left -= n;
    }
    return out;
}

inline void append_utf8(utf8proc_int32_t c, std::string& out) {
    utf8proc_uint8_t buffer[4];
    const utf8proc_ssize_t n = utf8proc_encode_char(c, buffer);
    out.append(reinterpret_cast<const char*>(buffer), static_cast<size_t>(n));
}

}  // namespace game::speech
