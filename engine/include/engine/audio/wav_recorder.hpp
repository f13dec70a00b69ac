// Writes mixed sound to a WAV file as it comes: 16-bit PCM stereo at the mixer's rate, so
// that a headless run can be listened to. The header's sizes are brought up to date after
// each write, so the file is whole at every moment, even if the run is killed.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "engine/core/result.hpp"

namespace eg {

class WavRecorder {
public:
    // A new recording at `path` (replaced if it exists) of `rate` frames per second; a failure
    // names the reason (the folder is missing, permission denied).
    static Result<std::unique_ptr<WavRecorder>> create(const std::string& path, int rate);
    ~WavRecorder();
    WavRecorder(const WavRecorder&) = delete;
    WavRecorder& operator=(const WavRecorder&) = delete;

    // Appends `frames` stereo frames (interleaved left, right, in [-1, 1], clipped beyond).
    // After a write error the recording stops, with one error line.
    void write(const float* interleaved, int frames);
    // Stereo frames written so far.
    int64_t frames_written() const { return frames_; }

private:
    WavRecorder(std::FILE* file, std::string path) : file_(file), path_(std::move(path)) {}
    bool write_header();

    std::FILE* file_ = nullptr;
    std::string path_;
    int rate_ = 0;
    int64_t frames_ = 0;
};

}  // namespace eg
