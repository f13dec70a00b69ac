// When each word of a verse is said, for the reader's word mark: the voice reports some words
// (espeak-ng's word events); every word shown on the page gets a first sample from them,
// those the voice ran together with a neighbour or left unreported spread between the
// reported ones. The narration tool writes the same timings beside each packaged clip.
// Plain C++ only, so that the host tool can build it without the engine.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace game::speech {

// A word of the verse as shown, and the first sample of it in the verse's clip.
struct Word_Timing {
    int64_t sample = 0;  // at the clip's rate, from its first sample
    uint32_t begin = 0;  // the word's bytes in the verse text as shown
    uint32_t end = 0;
    bool operator==(const Word_Timing&) const = default;
};

// A word the voice reported: a byte offset in the shown text and its first sample in the clip.
struct Voiced_Word {
    uint32_t at = 0;
    int64_t sample = 0;
};

// The words of `text` as a reader sees them: runs without blanks, less the punctuation and
// quotes before and after ("“Let", "light,": "Let", "light"); byte ranges, in order.
std::vector<std::pair<uint32_t, uint32_t>> shown_words(std::string_view text);

// A timing for every shown word of `text`, in order and never going back: a reported word
// takes its report's sample; the others are spread by their place in the text between their
// reported neighbours (before the first: from the clip's start; after the last: up to
// `speech_end`, the sample where the voice stops). A report that lands on no word, or on a
// word or a sample before the last one taken, is left out, so it cannot throw off the rest.
std::vector<Word_Timing> word_timings(std::string_view text, const std::vector<Voiced_Word>& voiced, int64_t speech_end);

// The timings file beside a packaged clip (the clip's path with ".words" for ".ogg"): a line
// "sample begin end" per word.
std::string word_timings_path(std::string_view clip_path);
std::string format_word_timings(const std::vector<Word_Timing>& timings);
// The timings of such a file for a verse of `text_size` bytes; nothing when a line is not
// three whole numbers, a word lies outside the text or the words go back.
std::optional<std::vector<Word_Timing>> parse_word_timings(std::string_view file, size_t text_size);

}  // namespace game::speech
