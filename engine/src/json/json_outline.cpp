#include "engine/json/json_outline.hpp"

#include <bit>
#include <cmath>
#include <cstdlib>
#include <cstdint>
#include <cstring>

#include "engine/json/json_reader.hpp"
#ifdef __SSE2__
#include <emmintrin.h>
#endif
#include "json/utf8_scan.hpp"

// A recursive descent over the text that builds nothing below the outlined depth. Most of a
// large text is the inside of strings, which is skipped eight bytes at a time: a word without
// a quote, a backslash, a control character or a byte above 0x7F is passed over whole.
namespace eg::json {

const Outline* Outline::find(std::string_view name) const {
    for (const Outline& m : members)
        if (m.key == name) return &m;
    return nullptr;
}

namespace {

constexpr uint64_t ONES = 0x0101010101010101ull;
constexpr uint64_t HIGHS = 0x8080808080808080ull;

// The word with its first byte in memory lowest, so that the lowest flag is the first byte.
constexpr uint64_t little_endian(uint64_t v) {
    if constexpr (std::endian::native == std::endian::little) return v;
    else return __builtin_bswap64(v);
}
// Non-zero when a byte of `v` is zero (exact as a test, not as a position).
constexpr uint64_t has_zero(uint64_t v) { return (v - ONES) & ~v & HIGHS; }
// Non-zero when a byte of `v` needs a closer look inside a string.
constexpr uint64_t needs_look(uint64_t v) {
    return has_zero(v ^ (ONES * '"')) | has_zero(v ^ (ONES * '\\')) | ((v - ONES * 0x20) & ~v & HIGHS) | (v & HIGHS);
}
// The same where the text is known to be good UTF-8: bytes above 0x7F pass.
constexpr uint64_t needs_look_ascii_only(uint64_t v) {
    return has_zero(v ^ (ONES * '"')) | has_zero(v ^ (ONES * '\\')) | has_zero(v & (ONES * 0xE0));
}

class Scanner {
public:
    // `good_utf8`: the whole text is known to be well-formed UTF-8, so strings need not check it.
    Scanner(std::string_view text, std::string* error, bool good_utf8) : text_(text), error_(error), good_utf8_(good_utf8) {}

    bool run(Outline& top, int depth) {
        skip_blank();
        if (!value(&top, depth, 0)) return false;
        skip_blank();
        if (at_ != text_.size()) return fail("text after the value");
        return true;
    }

private:
    std::string_view text_;
    std::string* error_;
    bool good_utf8_;
    size_t at_ = 0;

    bool fail(const char* what) {
        if (error_) *error_ = std::string(what) + " at byte " + std::to_string(at_);
        return false;
    }
    bool more() const { return at_ < text_.size(); }
    char peek() const { return text_[at_]; }

    void skip_blank() {
        while (more()) {
            const char c = peek();
            if (c != ' ' && c != '\n' && c != '\r' && c != '\t') return;
            ++at_;
        }
    }

    // A value; `node` (when given) gets its place and, for an object within `depth`, its members.
    bool value(Outline* node, int depth, size_t nesting) {
        if (!more()) return fail("a value expected");
        const size_t begin = at_;
        bool ok = false;
        switch (peek()) {
            case '{': ok = object(node, depth, nesting); break;
            case '[': ok = array(nesting); break;
            case '"': ok = string(nullptr); break;
            case 't': ok = word("true"); break;
            case 'f': ok = word("false"); break;
            case 'n': ok = word("null"); break;
            default: ok = number(); break;
        }
        if (ok && node) {
            node->begin = begin;
            node->end = at_;
        }
        return ok;
    }

    bool object(Outline* node, int depth, size_t nesting) {
        if (nesting >= MAX_DEPTH) return fail("nesting too deep");
        const bool outlined = node && depth > 0;
        if (node) node->object = true;
        ++at_;  // '{'
        skip_blank();
        if (more() && peek() == '}') {
            ++at_;
            return true;
        }
        for (;;) {
            if (!more() || peek() != '"') return fail("a key expected");
            Outline* member = nullptr;
            if (outlined) {
                node->members.emplace_back();
                member = &node->members.back();
            }
            if (!string(member ? &member->key : nullptr)) return false;
            skip_blank();
            if (!more() || peek() != ':') return fail("':' expected");
            ++at_;
            skip_blank();
            if (!value(member, depth - 1, nesting + 1)) return false;
            skip_blank();
            if (!more()) return fail("'}' expected");
            if (peek() == '}') {
                ++at_;
                return true;
            }
            if (peek() != ',') return fail("',' or '}' expected");
            ++at_;
            skip_blank();
        }
    }

    bool array(size_t nesting) {
        if (nesting >= MAX_DEPTH) return fail("nesting too deep");
        ++at_;  // '['
        skip_blank();
        if (more() && peek() == ']') {
            ++at_;
            return true;
        }
        for (;;) {
            if (!value(nullptr, 0, nesting + 1)) return false;
            skip_blank();
            if (!more()) return fail("']' expected");
            if (peek() == ']') {
                ++at_;
                return true;
            }
            if (peek() != ',') return fail("',' or ']' expected");
            ++at_;
            skip_blank();
        }
    }

    bool word(const char* w) {
        const size_t n = std::strlen(w);
        if (text_.compare(at_, n, w) != 0) return fail("not a JSON value");
        at_ += n;
        return true;
    }

    bool digits() {
        const size_t start = at_;
        while (more() && peek() >= '0' && peek() <= '9') ++at_;
        return at_ > start;
    }

    bool number() {
        const size_t start = at_;
        if (more() && peek() == '-') ++at_;
        if (!more()) return fail("not a JSON value");
        if (peek() == '0') ++at_;
        else if (!digits()) return fail("not a JSON value");
        const size_t whole_digits = at_ - start;
        bool exponent = false;
        if (more() && peek() == '.') {
            ++at_;
            if (!digits()) return fail("digits expected after '.'");
        }
        if (more() && (peek() == 'e' || peek() == 'E')) {
            exponent = true;
            ++at_;
            if (more() && (peek() == '+' || peek() == '-')) ++at_;
            if (!digits()) return fail("digits expected in the exponent");
        }
        // As the parsers do, a number beyond the largest double is refused (a smaller one
        // rounds towards 0). Only an exponent or over 300 digits can get there.
        if (exponent || whole_digits > 300) {
            const std::string number(text_.substr(start, at_ - start));
            if (std::isinf(std::strtod(number.c_str(), nullptr))) return fail("a number too big for a double");
        }
        return true;
    }

    static int hex(char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    }
    bool hex4(uint32_t& out) {
        if (text_.size() - at_ < 4) return fail("a cut \\u escape");
        out = 0;
        for (int i = 0; i < 4; ++i) {
            const int h = hex(text_[at_ + static_cast<size_t>(i)]);
            if (h < 0) return fail("a bad \\u escape");
            out = out * 16 + static_cast<uint32_t>(h);
        }
        at_ += 4;
        return true;
    }
    static void append_utf8(std::string& s, uint32_t cp) {
        if (cp < 0x80) {
            s += static_cast<char>(cp);
        } else if (cp < 0x800) {
            s += static_cast<char>(0xC0 | (cp >> 6));
            s += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            s += static_cast<char>(0xE0 | (cp >> 12));
            s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            s += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            s += static_cast<char>(0xF0 | (cp >> 18));
            s += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            s += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }

    // One escape after its backslash, appended to `out` when given.
    bool escape(std::string* out) {
        if (!more()) return fail("a cut escape");
        const char c = text_[at_++];
        char plain = 0;
        switch (c) {
            case '"': plain = '"'; break;
            case '\\': plain = '\\'; break;
            case '/': plain = '/'; break;
            case 'b': plain = '\b'; break;
            case 'f': plain = '\f'; break;
            case 'n': plain = '\n'; break;
            case 'r': plain = '\r'; break;
            case 't': plain = '\t'; break;
            case 'u': {
                uint32_t cp = 0;
                if (!hex4(cp)) return false;
                if (cp >= 0xDC00 && cp <= 0xDFFF) return fail("a lone low surrogate");
                if (cp >= 0xD800 && cp <= 0xDBFF) {
                    uint32_t low = 0;
                    if (text_.compare(at_, 2, "\\u") != 0) return fail("a lone high surrogate");
                    at_ += 2;
                    if (!hex4(low)) return false;
                    if (low < 0xDC00 || low > 0xDFFF) return fail("a lone high surrogate");
                    cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                }
                if (out) append_utf8(*out, cp);
                return true;
            }
            default: return fail("a bad escape");
        }
        if (out) *out += plain;
        return true;
    }

    size_t plain_run(size_t at) const { return good_utf8_ ? plain_run<true>(at) : plain_run<false>(at); }

    // The place of the first byte from `at` on that a string must look at (a quote, a
    // backslash, a control character, unless `good_utf8` a byte above 0x7F), or the text's end.
    template <bool good_utf8>
    size_t plain_run(size_t at) const {
        const char* p = text_.data() + at;
        const char* const end = text_.data() + text_.size();
#ifdef __SSE2__
        const __m128i quote = _mm_set1_epi8('"'), backslash = _mm_set1_epi8('\\'), below = _mm_set1_epi8(0x20);
        const __m128i top3 = _mm_set1_epi8(static_cast<char>(0xE0)), zero = _mm_setzero_si128();
        while (end - p >= 16) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
            // Signed compare: bytes above 0x7F are negative, so "less than 0x20" takes them too;
            // for good UTF-8 only the bytes whose top three bits are clear are control characters.
            const __m128i control = good_utf8 ? _mm_cmpeq_epi8(_mm_and_si128(v, top3), zero) : _mm_cmplt_epi8(v, below);
            const __m128i hit = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, quote), _mm_cmpeq_epi8(v, backslash)), control);
            const int mask = _mm_movemask_epi8(hit);
            if (mask) return static_cast<size_t>(p - text_.data()) + static_cast<size_t>(std::countr_zero(static_cast<unsigned>(mask)));
            p += 16;
        }
#endif
        while (end - p >= 8) {
            uint64_t word = 0;
            std::memcpy(&word, p, 8);
            const uint64_t look = good_utf8 ? needs_look_ascii_only(little_endian(word)) : needs_look(little_endian(word));
            if (look) return static_cast<size_t>(p - text_.data()) + static_cast<size_t>(std::countr_zero(look)) / 8;
            p += 8;
        }
        return static_cast<size_t>(p - text_.data());
    }

    // A string at its opening quote; its unescaped text into `out` when given.
    bool string(std::string* out) {
        ++at_;  // '"'
        size_t run = at_;  // start of the plain bytes not yet copied to `out`
        for (;;) {
            at_ = plain_run(at_);
            if (!more()) return fail("a string without its closing quote");
            const auto c = static_cast<unsigned char>(peek());
            if (c == '"') {
                if (out) out->append(text_.data() + run, at_ - run);
                ++at_;
                return true;
            }
            if (c == '\\') {
                if (out) out->append(text_.data() + run, at_ - run);
                ++at_;
                if (!escape(out)) return false;
                run = at_;
            } else if (c < 0x20) {
                return fail("a control character in a string");
            } else if (c >= 0x80 && !good_utf8_) {
                const size_t n = utf8_sequence_length(text_, at_);
                if (n == 0) return fail("invalid UTF-8");
                at_ += n;
            } else {
                ++at_;
            }
        }
    }
};

}  // namespace

std::optional<Outline> outline(std::string_view text, int depth, std::string* error) {
    Outline top;
    // Checking the whole text's UTF-8 at once is many times quicker than sequence by sequence
    // in the strings; only a text that fails it is walked the slow way, for the failing byte.
    Scanner scanner(text, error, is_valid_utf8(text));
    if (!scanner.run(top, depth)) return std::nullopt;
    return top;
}

}  // namespace eg::json
