// A deterministic stand-in for the scripture data file: the real file's shape (66 books,
// 1,189 chapters, about 31,000 verses in English and Spanish) with made-up words, ~10 MB on one line.
#pragma once

#include <cstdint>
#include <string>

namespace eg::bench {

// Builds the sample text by walking testament, book, chapter and verse and appending JSON straight
// to one string. The two tables fix the books and their chapter counts, while verse counts and
// words come from a single SampleRandom. Each draw advances that shared state, so an added draw, a
// reordered table or a changed word list alters the text that follows it.
struct BookShape {
    const char* key;
    int chapters;
};

// Table order is output order. Keys are written without escaping, so they must not contain quotes
// or backslashes.
inline constexpr BookShape OLD_TESTAMENT[] = {
    {"genesis", 50}, {"exodus", 40}, {"leviticus", 27}, {"numbers", 36}, {"deuteronomy", 34},
    {"joshua", 24}, {"judges", 21}, {"ruth", 4}, {"1 samuel", 31}, {"2 samuel", 24},
    {"1 kings", 22}, {"2 kings", 25}, {"1 chronicles", 29}, {"2 chronicles", 36}, {"ezra", 10},
    {"nehemiah", 13}, {"esther", 10}, {"job", 42}, {"psalms", 150}, {"proverbs", 31},
    {"ecclesiastes", 12}, {"song of solomon", 8}, {"isaiah", 66}, {"jeremiah", 52},
    {"lamentations", 5}, {"ezekiel", 48}, {"daniel", 12}, {"hosea", 14}, {"joel", 3},
    {"amos", 9}, {"obadiah", 1}, {"jonah", 4}, {"micah", 7}, {"nahum", 3}, {"habakkuk", 3},
    {"zephaniah", 3}, {"haggai", 2}, {"zechariah", 14}, {"malachi", 4},
};

inline constexpr BookShape NEW_TESTAMENT[] = {
    {"matthew", 28}, {"mark", 16}, {"luke", 24}, {"john", 21}, {"acts", 28}, {"romans", 16},
    {"1 corinthians", 16}, {"2 corinthians", 13}, {"galatians", 6}, {"ephesians", 6},
    {"philippians", 4}, {"colossians", 4}, {"1 thessalonians", 5}, {"2 thessalonians", 3},
    {"1 timothy", 6}, {"2 timothy", 4}, {"titus", 3}, {"philemon", 1}, {"hebrews", 13},
    {"james", 5}, {"1 peter", 5}, {"2 peter", 3}, {"1 john", 5}, {"2 john", 1}, {"3 john", 1},
    {"jude", 1}, {"revelation", 22},
};

// Small linear congruential generator, so that every run builds the same text.
class SampleRandom {
public:
    // The unsigned state wraps modulo 2^64. Shifting by 33 keeps the top 31 bits, because the low
    // bits of such a generator repeat after short periods.
    uint32_t next() {
        state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<uint32_t>(state_ >> 33);
    }

private:
    uint64_t state_ = 0x5eed;
};

// word_count must be above zero, as it is the divisor. The limit counts bytes, not letters: at 149
// bytes another word is added, so a space and "light" give 155, and the full stop makes 156.
inline std::string sample_sentence(SampleRandom& rng, const char* const* words, int word_count) {
    std::string out;
    while (out.size() < 150) {
        if (!out.empty()) out += ' ';
        out += words[rng.next() % static_cast<uint32_t>(word_count)];
    }
    out += '.';
    // Capitalises ASCII letters alone: 'l' (108) becomes 'L' (76), while the first byte of "él"
    // and a leading backslash stay as they are.
    out[0] = static_cast<char>(out[0] >= 'a' && out[0] <= 'z' ? out[0] - 32 : out[0]);
    return out;
}

// The whole sample file as one line of JSON, like the packaged file.
inline std::string make_scripture_json() {
    // The escaped entry puts \"behold\" into the text, backslashes included, so readers have
    // escapes to decode. Both lists hold 19 words, the count passed to sample_sentence() below.
    static const char* const english[] = {"and", "the", "light", "was", "good", "over", "waters",
                                          "said", "\\\"behold\\\"", "earth", "heaven", "day", "night",
                                          "people", "came", "unto", "land", "great", "river"};
    static const char* const spanish[] = {"y", "la", "luz", "era", "buena", "sobre", "aguas",
                                          "dijo", "señor", "tierra", "cielo", "día", "noche",
                                          "corazón", "vino", "él", "está", "río", "montaña"};
    SampleRandom rng;
    std::string out = "{\"bible\":{";
    auto testament = [&](const char* name, const BookShape* books, size_t count) {
        out += "\"" + std::string(name) + "\":{";
        for (size_t b = 0; b < count; ++b) {
            out += "\"" + std::string(books[b].key) + "\":{\"chapters\":{";
            for (int c = 1; c <= books[b].chapters; ++c) {
                out += "\"" + std::to_string(c) + "\":{\"verses\":{";
                // Gives 10 to 42 verses, 26 on average, which over 1,189 chapters comes to about
                // 30,900.
                int verses = 10 + static_cast<int>(rng.next() % 33);
                for (int v = 1; v <= verses; ++v) {
                    out += "\"" + std::to_string(v) + "\":{\"text\":{";
                    out += "\"english\":\"" + sample_sentence(rng, english, 19) + "\",";
                    out += "\"spanish\":\"" + sample_sentence(rng, spanish, 19) + "\"}}";
                    // JSON allows no trailing comma, so the last verse gets none; chapters and
                    // books follow the same rule.
                    if (v < verses) out += ',';
                }
                out += "}}";
                if (c < books[b].chapters) out += ',';
            }
            out += "}}";
            if (b + 1 < count) out += ',';
        }
        out += '}';
    };
    testament("old_testament", OLD_TESTAMENT, std::size(OLD_TESTAMENT));
    out += ',';
    testament("new_testament", NEW_TESTAMENT, std::size(NEW_TESTAMENT));
    out += "}}";
    return out;
}

}  // namespace eg::bench
