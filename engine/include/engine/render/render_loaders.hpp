// Resource loaders of the render module: pictures, fonts, sprite frames and tile layouts.
//
//   ".png" ".jpg"   Texture2D, its size read now and its pixels decoded on first use. A
//                   missing or broken picture logs one error naming its path and loads as
//                   the magenta and white placeholder checker (cached under the path: later
//                   loads share it without another line); one whose pixels turn out damaged
//                   when first drawn logs that line then and shows the checker from then on.
//   ".ttf" ".otf"   Font.
//   ".sprites"      SpriteFrames (format in sprite_frames.hpp).
//   ".json"         sniffed: an object with "animations" is SpriteFrames (the pictures'
//                   "animations.json"), one with "layers" and "atlas" a TileLayout (the
//                   garden layout, format in tile_map.hpp); anything else is refused.
#pragma once

#include <string>

#include "engine/render/texture.hpp"

namespace eg {

class ResourceLoader;
class Renderer;

// Adds the loaders above to `loader`. Nested pictures (frames, atlases) load through the same
// `loader`, which must outlive its use. `renderer` is where pictures will be drawn.
void register_render_loaders(ResourceLoader& loader, Renderer& renderer);
// Same, for runs without a renderer (tools, tests).
void register_render_loaders(ResourceLoader& loader);

// The picture at packaged `path`, or the placeholder checker (after the loader's error line)
// when it is missing or broken; never null.
Ref<Texture2D> load_texture_or_placeholder(ResourceLoader& loader, const std::string& path);

}  // namespace eg
