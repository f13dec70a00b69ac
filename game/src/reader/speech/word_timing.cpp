/*
 * Works out when each shown word is heard and keeps the result as lines of text. Word ranges are
 * found first; the voice's reports then pin some of them to samples, and the words between are
 * placed in proportion to their byte position. Reading the lines back checks their order again,
 * and a single bad line rejects the whole file.
 */
#include "reader/speech/word_timing.hpp"

#include <algorithm>
#include <cstdlib>

#include "reader/speech/utf8.hpp"

namespace game::speech {

namespace {

bool is_blank(utf8proc_int32_t c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || utf8proc_category(c) == UTF8PROC_CATEGORY_ZS;
}
// Letters, digits and marks: what a word starts and ends with.
bool is_wordy(utf8proc_int32_t c) {
    switch (utf8proc_category(c)) {
        case UTF8PROC_CATEGORY_LU:
        case UTF8PROC_CATEGORY_LL:
        case UTF8PROC_CATEGORY_LT:
        case UTF8PROC_CATEGORY_LM:
        case UTF8PROC_CATEGORY_LO:
        case UTF8PROC_CATEGORY_MN:
        case UTF8PROC_CATEGORY_MC:
        case UTF8PROC_CATEGORY_ND:
        case UTF8PROC_CATEGORY_NL:
        case UTF8PROC_CATEGORY_NO: return true;
        default: return false;
    }
}

// A whole decimal number at `at`, moving past it and one blank; false when there is none.
bool read_number(std::string_view line, size_t& at, int64_t& out) {
    const size_t start = at;
    int64_t v = 0;
    while (at < line.size() && line[at] >= '0' && line[at] <= '9') {
        // Leaves room for a further digit of up to 9, so the next line cannot overflow; a number
        // too large fails instead.
        if (v > (INT64_MAX - 9) / 10) return false;
        v = v * 10 + (line[at++] - '0');
    }
    if (at == start) return false;
    out = v;
    if (at < line.size() && line[at] == ' ') ++at;
    return true;
}

}  // namespace

std::vector<std::pair<uint32_t, uint32_t>> shown_words(std::string_view text) {
    std::vector<uint32_t> starts;
    const std::vector<utf8proc_int32_t> chars = decode_utf8(text, &starts);
    // One extra entry, so that a word reaching the end of the text has an end offset to look up.
    starts.push_back(static_cast<uint32_t>(text.size()));
    std::vector<std::pair<uint32_t, uint32_t>> out;
    size_t i = 0;
    while (i < chars.size()) {
        while (i < chars.size() && is_blank(chars[i])) ++i;
        size_t end = i;
        while (end < chars.size() && !is_blank(chars[end])) ++end;
        size_t first = i, last = end;
        while (first < last && !is_wordy(chars[first])) ++first;
        while (last > first && !is_wordy(chars[last - 1])) --last;
        // A run of nothing but punctuation, such as a lone dash, shrinks to nothing and gives no
        // word.
        if (first < last) out.emplace_back(starts[first], starts[last]);
        i = end;
    }
    return out;
}

std::vector<Word_Timing> word_timings(std::string_view text, const std::vector<Voiced_Word>& voiced, int64_t speech_end) {
    const std::vector<std::pair<uint32_t, uint32_t>> words = shown_words(text);
    std::vector<Word_Timing> out(words.size());
    std::vector<bool> anchored(words.size(), false);
    int64_t last_word = -1, last_sample = -1;
    for (const Voiced_Word& v : voiced) {
        // The word the report falls in, or the first one after it (a report on an opening quote).
        auto it = std::find_if(words.begin(), words.end(), [&](const auto& w) { return v.at < w.second; });
        if (it == words.end()) continue;
        const auto index = static_cast<int64_t>(it - words.begin());
        // The first report taken for a word wins; a later one on it or on an earlier word is
        // dropped. Equal samples pass, so two words may share one.
        if (index <= last_word || v.sample < last_sample) continue;
        out[static_cast<size_t>(index)].sample = v.sample;
        anchored[static_cast<size_t>(index)] = true;
        last_word = index;
        last_sample = v.sample;
    }
    // Spread the others by their place in the text between the anchors around them.
    size_t from = 0;
    int64_t from_sample = 0;
    uint32_t from_byte = words.empty() ? 0 : words.front().first;
    bool from_anchor = false;
    // The extra round past the last word acts as a closing anchor at the end of the text and of
    // the speech; it also spreads all the words when no report was usable.
    for (size_t k = 0; k <= words.size(); ++k) {
        if (k < words.size() && !anchored[k]) continue;
        // A speech_end before the last anchor is raised to it, so the trailing words do not go
        // back.
        const int64_t to_sample = k < words.size() ? out[k].sample : std::max(speech_end, from_sample);
        const uint32_t to_byte = k < words.size() ? words[k].first : static_cast<uint32_t>(text.size());
        // An anchor keeps its own sample, so filling starts after it; before the first anchor,
        // word 0 itself needs filling.
        for (size_t j = from_anchor ? from + 1 : from; j < k; ++j) {
            // With anchors at byte 0, sample 1000 and byte 16, sample 9000, a word at byte 4 gets
            // share 0.25 and sample 3000.
            const double share = to_byte > from_byte ? static_cast<double>(words[j].first - from_byte) / (to_byte - from_byte) : 0.0;
            out[j].sample = from_sample + static_cast<int64_t>(share * static_cast<double>(to_sample - from_sample));
        }
        if (k < words.size()) {
            from = k;
            from_sample = out[k].sample;
            from_byte = words[k].first;
            from_anchor = true;
        }
    }
    for (size_t k = 0; k < words.size(); ++k) {
        out[k].begin = words[k].first;
        out[k].end = words[k].second;
    }
    return out;
}

std::string word_timings_path(std::string_view clip_path) {
    std::string path(clip_path);
    // The size test keeps the subtraction from wrapping on a short path; a path without ".ogg"
    // just gains ".words".
    if (path.size() >= 4 && path.compare(path.size() - 4, 4, ".ogg") == 0) path.resize(path.size() - 4);
    return path + ".words";
}

std::string format_word_timings(const std::vector<Word_Timing>& timings) {
    std::string out;
    for (const Word_Timing& t : timings)
        out += std::to_string(t.sample) + " " + std::to_string(t.begin) + " " + std::to_string(t.end) + "\n";
    return out;
}

std::optional<std::vector<Word_Timing>> parse_word_timings(std::string_view file, size_t text_size) {
    std::vector<Word_Timing> out;
    size_t at = 0;
    while (at < file.size()) {
        size_t end = file.find('\n', at);
        if (end == std::string_view::npos) end = file.size();
        const std::string_view line = file.substr(at, end - at);
        at = end + 1;
        // Empty lines are passed over, so an empty file gives an empty list, not a failure.
        if (line.empty()) continue;
        size_t pos = 0;
        int64_t sample = 0, begin = 0, stop = 0;
        if (!read_number(line, pos, sample) || !read_number(line, pos, begin) || !read_number(line, pos, stop) ||
            pos != line.size())
            return std::nullopt;
        if (begin >= stop || static_cast<size_t>(stop) > text_size) return std::nullopt;
        // Samples may repeat, since spreading can give neighbours the same one, and a word may
        // begin right where the last ended, but overlap is refused.
        if (!out.empty() && (sample < out.back().sample || begin < out.back().end)) return std::nullopt;
        out.push_back(Word_Timing{sample, static_cast<uint32_t>(begin), static_cast<uint32_t>(stop)});
    }
    return out;
}

}  // namespace game::speech
