/*
 * Puts the audio streams and the two player classes into the given ClassDB, whose lookup by name
 * finds only classes added to it and their parents.
 */
#include "engine/audio/audio_types.hpp"

#include "engine/audio/audio_stream_ogg_vorbis.hpp"
#include "engine/audio/audio_stream_player.hpp"
#include "engine/audio/audio_stream_player_2d.hpp"
#include "engine/audio/audio_stream_wav.hpp"
#include "engine/core/class_db.hpp"

namespace eg {

void register_audio_types(ClassDB& db) {
    db.register_class<AudioStream>();
    db.register_class<AudioStreamWAV>();
    db.register_class<AudioStreamOggVorbis>();
    db.register_class<AudioStreamPlayer>();
    db.register_class<AudioStreamPlayer2D>();
}

}  // namespace eg
