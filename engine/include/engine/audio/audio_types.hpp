// Registers the audio module's classes (sounds and players) with the class registry, so that
// scene files can name them.
#pragma once

namespace eg {

class ClassDB;

// Registers AudioStream, AudioStreamWAV, AudioStreamOggVorbis, AudioStreamPlayer and
// AudioStreamPlayer2D on `db`.
void register_audio_types(ClassDB& db);

}  // namespace eg
