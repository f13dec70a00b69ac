// Measures packaged sounds and fails when one is unfit: wrong rate, too loud, a loop whose
// last sample jumps to its first, a loop outside 8-30 s. Prints one line per file; a folder
// stands for every file below it, in name order. Files are expected at 44.1 kHz unless a
// `--rate N` before them names another rate (speech kept at its voice's own 22.05 kHz).
//   eg_sound_check <report> [--once|--loop] [--rate N] <file or folder>...
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr double MAX_PEAK_DBFS = -1.0;
// A seam may jump at most this many times the file's own 99.9th-percentile step.
constexpr double MAX_SEAM_RATIO = 1.5;

double dbfs(double x) { return x > 0.0 ? 20.0 * std::log10(x) : -120.0; }

struct Measure {
    int channels = 0;
    int rate = 0;
    double seconds = 0.0;
    double peak = 0.0;
    double rms = 0.0;
    double seam_ratio = 0.0;
};

bool measure(const std::string& path, Measure& m) {
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (!file) return false;
    std::vector<float> data(static_cast<std::size_t>(info.frames * info.channels));
    sf_count_t got = sf_readf_float(file, data.data(), info.frames);
    sf_close(file);
    if (got != info.frames || info.frames < 2) return false;
    m.channels = info.channels;
    m.rate = info.samplerate;
    m.seconds = static_cast<double>(info.frames) / info.samplerate;
    double sum = 0.0;
    for (float s : data) {
        m.peak = std::max(m.peak, static_cast<double>(std::fabs(s)));
        sum += static_cast<double>(s) * s;
    }
    m.rms = std::sqrt(sum / static_cast<double>(data.size()));
    std::size_t n = static_cast<std::size_t>(info.frames);
    std::size_t ch = static_cast<std::size_t>(info.channels);
    double worst = 0.0;
    for (std::size_t c = 0; c < ch; ++c) {
        std::vector<double> steps;
        steps.reserve(n);
        for (std::size_t i = 1; i < n; ++i)
            steps.push_back(std::fabs(data[i * ch + c] - data[(i - 1) * ch + c]));
        std::nth_element(steps.begin(), steps.begin() + static_cast<long>(steps.size() * 999 / 1000),
                         steps.end());
        double typical = std::max(1e-6, steps[steps.size() * 999 / 1000]);
        double seam = std::fabs(data[c] - data[(n - 1) * ch + c]);
        worst = std::max(worst, seam / typical);
    }
    m.seam_ratio = worst;
    return true;
}

// Measures one file, writes its line to `report`; false (and a log line) when it is unfit.
bool check_file(std::FILE* report, const std::string& arg, bool loop, int rate) {
    Measure m;
    std::string problem;
    if (!measure(arg, m)) problem = "cannot be read";
    else if (m.rate != rate) problem = rate == 44100 ? "not 44.1 kHz" : "not " + std::to_string(rate) + " Hz";
    else if (dbfs(m.peak) > MAX_PEAK_DBFS) problem = "peak above -1 dBFS";
    else if (loop && m.seam_ratio > MAX_SEAM_RATIO) problem = "the loop clicks at its seam";
    else if (loop && (m.seconds < 8.0 || m.seconds > 30.0)) problem = "loop not 8-30 s long";
    std::fprintf(report, "%-5s %5.2f s  %d ch  peak %6.1f dBFS  rms %6.1f dBFS  seam %5.2f  %s%s%s\n",
                 loop ? "loop" : "once", m.seconds, m.channels, dbfs(m.peak), dbfs(m.rms),
                 m.seam_ratio, arg.c_str(), problem.empty() ? "" : "  FAIL: ", problem.c_str());
    if (!problem.empty())
        std::fprintf(stderr, "sound_check: %s: %s\n", arg.c_str(), problem.c_str());
    return problem.empty();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: eg_sound_check <report> [--once|--loop] [--rate N] <file or folder>...\n");
        return 2;
    }
    std::FILE* report = std::fopen(argv[1], "w");
    if (!report) {
        std::fprintf(stderr, "sound_check: cannot write %s\n", argv[1]);
        return 2;
    }
    bool loop = false;
    int rate = 44100;
    int failures = 0;
    for (int i = 2; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--loop" || arg == "--once") {
            loop = arg == "--loop";
            continue;
        }
        if (arg == "--rate" && i + 1 < argc) {
            rate = std::atoi(argv[++i]);
            continue;
        }
        std::vector<std::string> files;
        if (std::filesystem::is_directory(arg)) {
            for (const auto& entry : std::filesystem::recursive_directory_iterator(arg))
                if (entry.is_regular_file() && (entry.path().extension() == ".ogg" || entry.path().extension() == ".wav"))
                    files.push_back(entry.path().string());  // not the clips' word timings beside them
            std::sort(files.begin(), files.end());
        } else {
            files.push_back(arg);
        }
        for (const auto& file : files) failures += check_file(report, file, loop, rate) ? 0 : 1;
    }
    std::fclose(report);
    return failures == 0 ? 0 : 1;
}

