/*
 * Registers the loop switch, loop offset and length query on AudioStream, so they are reachable by
 * name.
 */
#include "engine/audio/audio_stream.hpp"

#include "engine/core/class_db.hpp"

namespace eg {

EG_REGISTER_CLASS(AudioStream) {
    b.property("loop", &AudioStream::has_loop, &AudioStream::set_loop);
    b.property("loop_offset", &AudioStream::get_loop_offset, &AudioStream::set_loop_offset);
    b.method("get_length", &AudioStream::get_length);
}

}  // namespace eg
