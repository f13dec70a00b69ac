// A speech synthesiser session on espeak-ng: turns text into mono samples in one voice.
#pragma once

#include <string>
#include <vector>

namespace eg::narration {

class Speaker {
public:
    // Opens espeak-ng with its installed data; ok() tells whether that worked.
    Speaker();
    // Closes the espeak-ng session.
    ~Speaker();
    Speaker(const Speaker&) = delete;
    Speaker& operator=(const Speaker&) = delete;

    // Whether espeak-ng started.
    bool ok() const { return rate_ > 0; }
    // Samples per second of what speak() returns (22050 for espeak-ng).
    int sample_rate() const { return rate_; }

    // Speaks UTF-8 `text` in `voice` (an espeak-ng name such as "en-us+f2") at `words_per_minute`;
    // samples in [-1, 1]. Empty when the voice is unknown or synthesis fails (logged).
    std::vector<float> speak(const std::string& text, const std::string& voice,
                             int words_per_minute);

private:
    int rate_ = 0;
};

}  // namespace eg::narration
