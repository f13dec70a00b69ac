/*
 * Registers loaders for .wav and .ogg files with the resource loader. Both callbacks receive the
 * resource path first but pass the full path first to the stream class, so the two strings swap
 * places.
 */
#include "engine/audio/audio_loaders.hpp"

#include "engine/audio/audio_stream_ogg_vorbis.hpp"
#include "engine/audio/audio_stream_wav.hpp"
#include "engine/scene/resource_loader.hpp"

namespace eg {

void register_audio_loaders(ResourceLoader& loader) {
    loader.add_loader(".wav", [](const std::string& path, const std::string& full_path) -> Ref<Resource> {
        return AudioStreamWAV::load_from_file(full_path, path);
    });
    loader.add_loader(".ogg", [](const std::string& path, const std::string& full_path) -> Ref<Resource> {
        return AudioStreamOggVorbis::load_from_file(full_path, path);
    });
}

}  // namespace eg
