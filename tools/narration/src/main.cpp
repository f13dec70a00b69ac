// Speaks the narration clips listed in a jobs file (see narration_jobs.py) into the resource
// root: alphabets as WAV, with one letter name every few tenths of a second, verses as Ogg
// Vorbis. Exits non-zero, naming the file, when a clip cannot be made.
//   eg_narrate <jobs.tsv> <resource root>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "buffer.hpp"
#include "dsp.hpp"
#include "sound_file.hpp"
#include "reader/speech/narration_path.hpp"
#include "reader/speech/resample.hpp"
#include "reader/speech/speaker.hpp"
#include "reader/speech/word_timing.hpp"

namespace {

constexpr double PEAK_DBFS = -3.0;
constexpr double VERSE_QUALITY = 0.05;  // Vorbis quality: speech stays clear, files small

std::vector<std::string> split(const std::string& line, char sep) {
    std::vector<std::string> parts;
    std::stringstream in(line);
    std::string part;
    while (std::getline(in, part, sep)) parts.push_back(part);
    return parts;
}

eg::sound::Buffer to_buffer(const std::vector<float>& samples) {
    eg::sound::Buffer out(static_cast<double>(samples.size()) / eg::sound::SAMPLE_RATE, 1, false);
    for (std::size_t i = 0; i < samples.size() && i < out.frames(); ++i) out.channel(0)[i] = samples[i];
    return out;
}

// One letter name every `interval` seconds, after half a second of quiet. Kept at the voice's
// own rate (22.05 kHz): a 44.1 kHz copy would add nothing but twice the download.
bool alphabet(game::speech::Speaker& speaker, const std::vector<std::string>& job,
              const std::string& root) {
    const std::string& voice = job[1];
    int rate = std::stoi(job[2]);
    double interval = std::stod(job[3]);
    std::vector<std::string> letters = split(job[5], '|');
    const double clip_rate = speaker.sample_rate();
    auto frames = [clip_rate](double seconds) { return static_cast<std::size_t>(seconds * clip_rate); };
    std::vector<float> all;
    for (std::size_t i = 0; i < letters.size(); ++i) {
        std::vector<float> said = game::speech::trim_silence(speaker.speak(letters[i], voice, rate),
                                                             frames(0.01), frames(0.05));
        if (said.empty()) {
            std::fprintf(stderr, "narration: %s: no speech for \"%s\"\n", job[4].c_str(),
                         letters[i].c_str());
            return false;
        }
        // A 5 ms fade at each end of the name keeps the cut-out from clicking.
        const std::size_t fade = frames(0.005);
        for (std::size_t k = 0; k < fade && k < said.size(); ++k) {
            float g = static_cast<float>(k) / static_cast<float>(fade);
            said[k] *= g;
            said[said.size() - 1 - k] *= g;
        }
        std::size_t at = frames(0.5 + interval * static_cast<double>(i));
        if (all.size() < at) all.resize(at, 0.0f);
        all.insert(all.end(), said.begin(), said.end());
    }
    all.resize(all.size() + frames(0.5), 0.0f);
    eg::sound::Buffer buffer = to_buffer(all);
    buffer.normalize(PEAK_DBFS);
    // The buffer counts time at SAMPLE_RATE; these frames are at clip_rate.
    const double to_buffer_time = clip_rate / eg::sound::SAMPLE_RATE;
    buffer.fade_ends(0.005 * to_buffer_time, 0.05 * to_buffer_time);
    return eg::sound::write_sound(buffer, root + "/" + job[4], eg::sound::FileKind::WAV_PCM16,
                                  0.35, speaker.sample_rate());
}

// A verse read in one go, with a short breath of silence before and after: the text, voice
// and clip making (44.1 kHz) the reader uses when it speaks a verse on the device.
bool verse(game::speech::Speaker& speaker, const std::vector<std::string>& job,
           const std::string& root) {
    const std::string& language = job[1];
    const std::string path = game::speech::verse_audio_path(job[2], job[3], job[4], language);
    // An empty verse (a gap of the translation) is a short quiet breath.
    const std::string text = job[5].find_first_not_of(' ') == std::string::npos ? "..." : job[5];
    std::vector<game::speech::Word_Timing> timings;
    std::vector<float> said = speaker.speak_verse(text, language, nullptr, &timings);
    if (said.empty()) {
        std::fprintf(stderr, "narration: %s: no speech (%s)\n", path.c_str(), speaker.last_error().c_str());
        return false;
    }
    eg::sound::Buffer buffer = to_buffer(said);
    if (!eg::sound::write_sound(buffer, root + "/" + path, eg::sound::FileKind::OGG_VORBIS, VERSE_QUALITY)) return false;
    // Beside the clip, when each word of the verse is said in it, for the reader's word mark.
    const std::string words = root + "/" + game::speech::word_timings_path(path);
    const std::string partial = words + ".partial";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out << game::speech::format_word_timings(timings);
        if (!out.flush()) {
            std::fprintf(stderr, "narration: %s: cannot be written\n", partial.c_str());
            return false;
        }
    }
    if (std::rename(partial.c_str(), words.c_str()) != 0) {
        std::fprintf(stderr, "narration: %s: cannot be written\n", words.c_str());
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: eg_narrate <jobs.tsv> <resource root>\n");
        return 2;
    }
    std::ifstream jobs(argv[1]);
    if (!jobs) {
        std::fprintf(stderr, "narration: cannot read %s\n", argv[1]);
        return 1;
    }
    game::speech::Speaker speaker;
    if (!speaker.ok()) std::fprintf(stderr, "narration: %s\n", speaker.last_error().c_str());
    if (!speaker.ok()) return 1;
    int failures = 0;
    std::string line;
    int line_number = 0;
    while (std::getline(jobs, line)) {
        ++line_number;
        if (line.empty()) continue;
        std::vector<std::string> job = split(line, '\t');
        bool ok = false;
        try {
            if (job.size() == 6 && job[0] == "letters") ok = alphabet(speaker, job, argv[2]);
            else if (job.size() == 6 && job[0] == "verse") ok = verse(speaker, job, argv[2]);
            else std::fprintf(stderr, "narration: %s:%d: not a job\n", argv[1], line_number);
        } catch (const std::exception&) {  // a number field that is not a number
            std::fprintf(stderr, "narration: %s:%d: bad number\n", argv[1], line_number);
        }
        if (!ok) ++failures;
    }
    return failures == 0 ? 0 : 1;
}
