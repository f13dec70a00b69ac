#include "reader/speech/speaker.hpp"

#include <espeak-ng/speak_lib.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <mutex>

#include "reader/speech/resample.hpp"
#include "reader/speech/utf8.hpp"
#include "reader/speech/verse_text.hpp"

namespace game::speech {

namespace {

// What one synthesis collects; `user_data` of espeak-ng's events points to it.
struct Collector {
    std::vector<float>* samples = nullptr;
    const std::atomic<bool>* stop = nullptr;
    std::vector<Voiced_Word>* words = nullptr;  // `at`: the character (from 0) as reported
    uint32_t until = 0;   // with a part: the character (from 1) of the next part's first word
    int64_t cut = -1;     // where the voice reached it
};

// espeak-ng hands the samples over in pieces; returning 1 ends the synthesis early.
int collect(short* samples, int count, espeak_EVENT* events) {
    if (!events || !events->user_data) return 0;
    auto* into = static_cast<Collector*>(events->user_data);
    if (into->stop && into->stop->load(std::memory_order_relaxed)) return 1;
    for (const espeak_EVENT* e = events; e->type != espeakEVENT_LIST_TERMINATED; ++e) {
        if (e->type != espeakEVENT_WORD || e->text_position <= 0 || into->cut >= 0) continue;
        if (into->until > 0 && static_cast<uint32_t>(e->text_position) >= into->until) into->cut = e->sample;
        else if (into->words) into->words->push_back(Voiced_Word{static_cast<uint32_t>(e->text_position - 1), e->sample});
    }
    for (int i = 0; samples && i < count; ++i) into->samples->push_back(static_cast<float>(samples[i]) / 32768.0f);
    // A part ends where the next one's first word begins: the rest is not needed.
    return into->cut >= 0 ? 1 : 0;
}

// -50 dBFS: below it the voice is silent.
constexpr float QUIET = 0.00316f;

double smooth_step(double x) { return x * x * (3.0 - 2.0 * x); }

// espeak-ng keeps one global session. It is opened once and kept for the life of the
// process: espeak_Terminate can hang on its own event thread when a session closes soon after
// it opened (espeak-ng 1.51), and a reader opens and closes many times.
int session_rate() {
    static const int rate = [] {
        // Without its voices' data espeak-ng would end the whole process; it reports instead.
        const int r = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, espeakINITIALIZE_DONT_EXIT);
        if (r > 0) espeak_SetSynthCallback(collect);
        return r;
    }();
    return rate;
}
// One synthesis at a time, whichever thread asks.
std::mutex& session_mutex() {
    static std::mutex mutex;
    return mutex;
}

}  // namespace

std::optional<VerseVoice> verse_voice(std::string_view language) {
    if (language == "english") return VerseVoice{"en-us+f2", 135};
    if (language == "spanish") return VerseVoice{"es-419+f2", 130};
    return std::nullopt;
}

Speaker::Speaker() {
    const int rate = session_rate();
    if (rate <= 0) {
        error_ = "espeak-ng did not start (is espeak-ng-data installed?)";
        return;
    }
    rate_ = rate;
}

Speaker::~Speaker() = default;

std::vector<float> Speaker::speak(const std::string& text, const std::string& voice, int words_per_minute,
                                  const std::atomic<bool>* stop, std::vector<Voiced_Word>* words) {
    return synthesize(text, voice, words_per_minute, stop, words, 0, 0, nullptr);
}

std::vector<float> Speaker::speak_part(const std::string& text, uint32_t from, uint32_t until, const std::string& voice,
                                       int words_per_minute, std::vector<Voiced_Word>* words) {
    std::vector<uint32_t> starts;
    decode_utf8(text, &starts);
    // Characters of the byte offsets: espeak-ng counts characters.
    const auto char_at = [&starts](uint32_t byte) {
        return static_cast<uint32_t>(std::lower_bound(starts.begin(), starts.end(), byte) - starts.begin());
    };
    const uint32_t first = char_at(from);
    const uint32_t next = until > from && until < text.size() ? char_at(until) + 1 : 0;
    std::vector<Voiced_Word> voiced;
    int64_t cut = -1;
    std::vector<float> said = synthesize(text, voice, words_per_minute, nullptr, &voiced, first, next, &cut);
    if (said.empty()) return said;
    // From a moment before the part's first word to the same moment before the next part's,
    // so that parts put one after another keep the voice's own pause between them.
    const auto margin = static_cast<int64_t>(PART_MARGIN * rate_);
    // The first word's report, or the first sound if that comes sooner (a word unreported).
    const auto sound = std::find_if(said.begin(), said.end(), [](float v) { return std::fabs(v) > QUIET; });
    const int64_t onset = std::min<int64_t>(voiced.empty() ? INT64_MAX : voiced.front().sample, sound - said.begin());
    const int64_t begin = onset - margin;
    const int64_t end = std::min<int64_t>(cut >= 0 ? cut - margin : static_cast<int64_t>(said.size()), static_cast<int64_t>(said.size()));
    std::vector<float> out(static_cast<size_t>(std::max<int64_t>(0, -begin)), 0.0f);
    if (end > std::max<int64_t>(0, begin))
        out.insert(out.end(), said.begin() + std::max<int64_t>(0, begin), said.begin() + end);
    if (cut >= 0) {
        // Faded out over a few milliseconds, in case the cut falls within the voice.
        const size_t fade = std::min(out.size(), static_cast<size_t>(0.004 * rate_));
        for (size_t i = 0; i < fade; ++i) out[out.size() - 1 - i] *= static_cast<float>(smooth_step(static_cast<double>(i) / fade));
    }
    if (words)
        for (Voiced_Word w : voiced)
            if (w.sample - begin < static_cast<int64_t>(out.size())) words->push_back(Voiced_Word{w.at, w.sample - begin});
    return out;
}

std::vector<float> Speaker::synthesize(const std::string& text, const std::string& voice, int words_per_minute,
                                       const std::atomic<bool>* stop, std::vector<Voiced_Word>* words, uint32_t from,
                                       uint32_t until, int64_t* cut) {
    std::vector<float> out;
    std::vector<Voiced_Word> reported;
    Collector into{&out, stop, words ? &reported : nullptr, until};
    error_.clear();
    if (!ok()) {
        error_ = "espeak-ng did not start";
        return out;
    }
    std::lock_guard<std::mutex> lock(session_mutex());
    if (espeak_SetVoiceByName(voice.c_str()) != EE_OK) {
        error_ = "espeak-ng has no voice " + voice;
        return out;
    }
    espeak_SetParameter(espeakRATE, words_per_minute, 0);
    espeak_SetParameter(espeakPITCH, 55, 0);
    espeak_SetParameter(espeakRANGE, 60, 0);
    const espeak_ERROR err = espeak_Synth(text.c_str(), text.size() + 1, from, POS_CHARACTER, 0, espeakCHARS_UTF8,
                                          nullptr, &into);
    if (cut) *cut = into.cut;
    if (stop && stop->load()) {
        error_ = "abandoned";
        out.clear();
    } else if (err != EE_OK || espeak_Synchronize() != EE_OK) {
        error_ = "espeak-ng failed on \"" + text.substr(0, 40) + "\"";
        out.clear();
    }
    if (words && !out.empty()) {
        // The voice counts characters; the caller wants bytes.
        std::vector<uint32_t> starts;
        decode_utf8(text, &starts);
        for (Voiced_Word w : reported) {
            if (w.at >= starts.size()) continue;
            w.at = starts[w.at];
            words->push_back(w);
        }
    }
    return out;
}

std::vector<float> Speaker::speak_verse(std::string_view text, std::string_view language, const std::atomic<bool>* stop,
                                        std::vector<Word_Timing>* timings) {
    const std::optional<VerseVoice> voice = verse_voice(language);
    if (!voice) {
        error_ = "no voice for the language \"" + std::string(language) + "\"";
        return {};
    }
    const Mapped_Text said = spoken_text_mapped(text);
    if (said.text.find_first_not_of(' ') == std::string::npos) {
        error_ = "nothing to say";
        return {};
    }
    std::vector<Voiced_Word> voiced;
    int64_t first = 0;
    std::vector<float> shaped = verse_clip(speak(said.text, voice->name, voice->words_per_minute, stop, timings ? &voiced : nullptr),
                                           rate_, &first);
    if (shaped.empty() && error_.empty()) error_ = "no speech came out";
    if (timings) *timings = shaped.empty() ? std::vector<Word_Timing>() : clip_word_timings(text, said, voiced, rate_, first, shaped.size());
    return shaped;
}

std::vector<float> trim_silence(const std::vector<float>& samples, std::size_t lead, std::size_t tail, int64_t* start) {
    auto loud = [](float s) { return std::fabs(s) > QUIET; };
    auto first = std::find_if(samples.begin(), samples.end(), loud);
    if (first == samples.end()) return {};
    auto last = std::find_if(samples.rbegin(), samples.rend(), loud).base();
    const std::size_t begin = static_cast<std::size_t>(first - samples.begin());
    const std::size_t end = static_cast<std::size_t>(last - samples.begin());
    if (start) *start = static_cast<int64_t>(begin) - static_cast<int64_t>(lead);
    std::vector<float> out(lead > begin ? lead - begin : 0, 0.0f);
    out.insert(out.end(), samples.begin() + static_cast<long>(begin > lead ? begin - lead : 0),
               samples.begin() + static_cast<long>(std::min(samples.size(), end + tail)));
    out.resize(out.size() + (end + tail > samples.size() ? end + tail - samples.size() : 0), 0.0f);
    return out;
}

std::vector<float> verse_clip(const std::vector<float>& speech, int rate, int64_t* first) {
    return shape_verse(resample_to_44100(speech, rate), VERSE_RATE, first);
}

std::vector<Word_Timing> clip_word_timings(std::string_view text, const Mapped_Text& spoken,
                                           const std::vector<Voiced_Word>& voiced, int rate, int64_t first,
                                           size_t clip_size) {
    if (rate <= 0) return {};
    std::vector<Voiced_Word> in_clip;
    for (const Voiced_Word& w : voiced) {
        if (w.at >= spoken.source.size()) continue;
        const int64_t at_rate = w.sample * VERSE_RATE / rate - first;
        in_clip.push_back(Voiced_Word{spoken.source[w.at], std::max<int64_t>(0, at_rate)});
    }
    // The voice stops where the clip's quiet tail begins.
    const auto tail = static_cast<int64_t>(0.3 * VERSE_RATE);
    return word_timings(text, in_clip, std::max<int64_t>(0, static_cast<int64_t>(clip_size) - tail));
}

std::vector<float> shape_verse(const std::vector<float>& samples, int rate, int64_t* first) {
    if (rate <= 0) return {};
    const auto at = [rate](double seconds) { return static_cast<std::size_t>(seconds * rate); };
    std::vector<float> out = trim_silence(samples, at(0.05), at(0.3), first);
    if (out.empty()) return out;
    float peak = 0.0f;
    for (float s : out) peak = std::max(peak, std::fabs(s));
    const double gain = std::pow(10.0, -3.0 / 20.0) / peak;
    for (float& s : out) s = static_cast<float>(s * gain);
    const std::size_t in = at(0.005), fade = at(0.05), n = out.size();
    for (std::size_t i = 0; i < std::min(in, n); ++i) out[i] = static_cast<float>(out[i] * smooth_step(static_cast<double>(i) / in));
    for (std::size_t i = 0; i < std::min(fade, n); ++i)
        out[n - 1 - i] = static_cast<float>(out[n - 1 - i] * smooth_step(static_cast<double>(i) / fade));
    return out;
}

}  // namespace game::speech
