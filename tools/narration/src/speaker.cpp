/*
 * Turns text into mono float samples with espeak-ng. The constructor starts the library and
 * registers collect; speak() then hands over the address of its result vector, which collect fills
 * piece by piece before the call returns. The engine's voice and settings are global to the
 * process, so speak() sets them again before each synthesis.
 */
#include "speaker.hpp"

#include <espeak-ng/speak_lib.h>

#include <cstdio>

namespace eg::narration {

namespace {

// espeak-ng hands the samples over in pieces; `user_data` of the first event is our buffer.
int collect(short* samples, int count, espeak_EVENT* events) {
    if (!events || !events->user_data) return 0;
    auto* out = static_cast<std::vector<float>*>(events->user_data);
    // Scales 16-bit samples to the range from -1 to just under 1: 16384 becomes 0.5. A null
    // samples pointer adds nothing.
    for (int i = 0; samples && i < count; ++i) out->push_back(static_cast<float>(samples[i]) / 32768.0f);
    return 0;
}

}  // namespace

Speaker::Speaker() {
    int rate = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, 0);
    if (rate <= 0) {
        std::fprintf(stderr, "narration: espeak-ng did not start (is espeak-ng-data installed?)\n");
        return;
    }
    rate_ = rate;
    espeak_SetSynthCallback(collect);
}

Speaker::~Speaker() {
    if (ok()) espeak_Terminate();
}

std::vector<float> Speaker::speak(const std::string& text, const std::string& voice,
                                  int words_per_minute) {
    std::vector<float> out;
    if (!ok()) return out;
    if (espeak_SetVoiceByName(voice.c_str()) != EE_OK) {
        std::fprintf(stderr, "narration: espeak-ng has no voice %s\n", voice.c_str());
        return out;
    }
    espeak_SetParameter(espeakRATE, words_per_minute, 0);
    espeak_SetParameter(espeakPITCH, 55, 0);
    espeak_SetParameter(espeakRANGE, 60, 0);
    espeak_ERROR err = espeak_Synth(text.c_str(), text.size() + 1, 0, POS_CHARACTER, 0,
                                    espeakCHARS_UTF8, nullptr, &out);
    if (err != EE_OK || espeak_Synchronize() != EE_OK) {
        std::fprintf(stderr, "narration: espeak-ng failed on \"%.40s\"\n", text.c_str());
        // Pieces collected before the failure are dropped, so callers get an empty vector, not
        // half a clip.
        out.clear();
    }
    return out;
}

}  // namespace eg::narration
