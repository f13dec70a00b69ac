// ABC_Draw: the alphabet lesson. Its strip carries the 26 letter pairs and is narrated in
// English or Spanish; play starts the English narration at -10 dB, the language button
// switches.
#pragma once

#include "lessons/scroll_drawing.hpp"

namespace game {

class ABC_Draw : public Scroll_Drawing {
    EG_CLASS(ABC_Draw, Scroll_Drawing)
public:
    static constexpr const char* ENGLISH_CLIP = "assets/Audio/Learning/ABC/EN_ABC.wav";
    static constexpr const char* SPANISH_CLIP = "assets/Audio/Learning/ABC/ES_ABC.wav";
    static constexpr double PLAY_VOLUME_DB = -10.0;

    // "Aa Bb ... Zz".
    static std::string alphabet_text();

    void _ready() override;
    void _process(double delta_seconds) override;

private:
    double clip_check_seconds_ = 0.0;
    bool clips_on_their_way() const;
    void load_clips();
};

}  // namespace game
