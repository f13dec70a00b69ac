#include "lessons/abc_draw.hpp"

#include "core/game_master.hpp"
#include "engine/audio/audio_stream.hpp"
#include "engine/core/class_db.hpp"
#include "world/world_services.hpp"

namespace game {

EG_REGISTER_CLASS(ABC_Draw) {}

std::string ABC_Draw::alphabet_text() {
    std::string text;
    for (char c = 'A'; c <= 'Z'; ++c) {
        if (!text.empty()) text += ' ';
        text += c;
        text += static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

void ABC_Draw::_ready() {
    if (GameMaster* gm = world_master(*this)) {
        english_abc_stream = gm->load_audiostream(ENGLISH_CLIP);
        spanish_abc_stream = gm->load_audiostream(SPANISH_CLIP);
    }
    eg::WeakHandle<ABC_Draw> self(this);
    prepare_draw([self] {
        if (ABC_Draw* screen = self.get()) screen->audio_state(screen->english_abc_stream, PLAY_VOLUME_DB);
    });
    set_strip_text(alphabet_text());
}

}  // namespace game
