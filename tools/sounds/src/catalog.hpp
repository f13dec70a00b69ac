// The game's sounds: where each goes under the resource root, its format and its recipe.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "buffer.hpp"
#include "sound_file.hpp"

namespace eg::sound {

struct SoundRecipe {
    std::string path;              // relative to the resource root, e.g. "assets/Audio/..."
    FileKind kind;                 // WAV for effects, Ogg Vorbis for loops
    double quality;                // Vorbis quality 0..1 (ignored for WAV)
    std::function<Buffer()> make;  // renders the finished sound
};

// The one-shot effects (button tap, backpack, erase, heartbeat, page flip, fanfare).
std::vector<SoundRecipe> effect_recipes();
// The seamless loops (footsteps, wing flaps, the four homes, menu, DA Rode, reader).
std::vector<SoundRecipe> loop_recipes();

}  // namespace eg::sound
