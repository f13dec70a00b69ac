// A speech synthesiser session on espeak-ng (the library, linked): text into mono samples in
// one voice, and the voices and shaping of verse narration, shared by the narration tool and
// the reader. espeak-ng keeps one global session, opened by the first Speaker and kept for the
// life of the process; speakers on several threads take turns.
#pragma once

#include <atomic>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "reader/speech/verse_text.hpp"
#include "reader/speech/word_timing.hpp"

namespace game::speech {

// The voice of one language's verses.
struct VerseVoice {
    std::string name;      // espeak-ng voice, e.g. "en-us+f2"
    int words_per_minute;  // speaking rate
};
// "english" or "spanish"; nothing for another language.
std::optional<VerseVoice> verse_voice(std::string_view language);

class Speaker {
public:
    // Joins espeak-ng's session (opened with its installed data on first use); ok() tells
    // whether that worked.
    Speaker();
    // Leaves the session open for the next speaker.
    ~Speaker();
    Speaker(const Speaker&) = delete;
    Speaker& operator=(const Speaker&) = delete;

    // Whether espeak-ng started.
    bool ok() const { return rate_ > 0; }
    // Samples per second of what speak() returns (22050 for espeak-ng).
    int sample_rate() const { return rate_; }
    // What went wrong last, for the caller's log line; empty when nothing did.
    const std::string& last_error() const { return error_; }

    // Speaks UTF-8 `text` in `voice` (an espeak-ng name such as "en-us+f2") at `words_per_minute`;
    // samples in [-1, 1]. Empty (last_error set) when the voice is unknown or synthesis fails,
    // or when `stop` (if given) turns true meanwhile: the synthesis then ends within a moment.
    // With `words`, the words the voice reports: byte offsets in `text`, samples from the
    // start of what is returned.
    std::vector<float> speak(const std::string& text, const std::string& voice, int words_per_minute,
                             const std::atomic<bool>* stop = nullptr, std::vector<Voiced_Word>* words = nullptr);

    // The part of `text` from its byte `from` up to its byte `until` (the next part's first
    // word; 0 or past the end: the rest), spoken as within the whole text, so with the pause
    // and tone of the clause's end: from PART_MARGIN before the part's first word to
    // PART_MARGIN before the next part's. Parts spoken so, one after another, sound as the
    // whole text. `words` as in speak(): offsets in `text`, samples in what is returned.
    std::vector<float> speak_part(const std::string& text, uint32_t from, uint32_t until, const std::string& voice,
                                  int words_per_minute, std::vector<Voiced_Word>* words = nullptr);

    // A verse as narration at VERSE_RATE: its spoken text (spoken_text) in the language's
    // voice, made a clip (verse_clip). Empty (last_error set) when the language has no voice,
    // the text says nothing, synthesis fails or `stop` turns true. With `timings`, when each
    // word of `text` is said in the clip.
    std::vector<float> speak_verse(std::string_view text, std::string_view language,
                                   const std::atomic<bool>* stop = nullptr, std::vector<Word_Timing>* timings = nullptr);

private:
    // Speaks `text` from its character `from` (from 0); with `until` (a character from 1),
    // stops where the voice reaches the word there and tells in `cut` at which sample.
    std::vector<float> synthesize(const std::string& text, const std::string& voice, int words_per_minute,
                                  const std::atomic<bool>* stop, std::vector<Voiced_Word>* words, uint32_t from,
                                  uint32_t until, int64_t* cut);

    int rate_ = 0;
    std::string error_;
};

// Samples per second of a verse clip, packaged or spoken on the device.
inline constexpr int VERSE_RATE = 44100;
// Seconds a spoken part starts before its first word (in the silence the voice leaves there).
inline constexpr double PART_MARGIN = 0.01;

// Speech at `rate` made a verse clip at VERSE_RATE: resampled, then shaped (shape_verse).
// With `first`, the sample of the resampled speech where the clip starts (before it when
// negative).
std::vector<float> verse_clip(const std::vector<float>& speech, int rate, int64_t* first = nullptr);

// The timings of the shown words of verse `text` in its clip, from what the voice reported
// while it spoke `spoken` (its spoken text): offsets in spoken.text, samples at `rate` from
// the start of the speech, which the clip starts `first` samples into (at VERSE_RATE) and
// which ends `clip_size` samples later.
std::vector<Word_Timing> clip_word_timings(std::string_view text, const Mapped_Text& spoken,
                                           const std::vector<Voiced_Word>& voiced, int rate, int64_t first,
                                           size_t clip_size);

// Verse shaping: the speech between the first and the last sample above -50 dBFS with 50 ms
// before and 300 ms after, its peak brought to -3 dBFS, faded in over 5 ms and out over 50 ms.
// Empty when all is silent. `rate` is the samples' rate per second.
std::vector<float> shape_verse(const std::vector<float>& samples, int rate, int64_t* first = nullptr);

// The part of `samples` between the first and the last sample above -50 dBFS, plus
// `lead` and `tail` samples of what surrounded it (or silence); empty when all is silent.
// With `first`, the sample of `samples` where the result starts (negative: before them).
std::vector<float> trim_silence(const std::vector<float>& samples, std::size_t lead, std::size_t tail,
                                int64_t* first = nullptr);

}  // namespace game::speech
