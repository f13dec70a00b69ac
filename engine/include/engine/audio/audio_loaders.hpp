// Hooks the sound formats into the resource loader: ".wav" and ".ogg" files load as
// AudioStreamWAV and AudioStreamOggVorbis, once per path, shared through its cache.
#pragma once

namespace eg {

class ResourceLoader;

// Registers the ".wav" and ".ogg" loaders on `loader`. A missing or undecodable sound then
// loads as null with an error line naming its path.
void register_audio_loaders(ResourceLoader& loader);

}  // namespace eg
