// How a picture is sampled when drawn larger or smaller than its size: chosen by a texture or
// by the canvas item that draws it.
#pragma once

namespace eg {

enum class TextureFilter {
    Inherit,  // as the parent item (for items); the texture's own filter (for textures)
    Nearest,  // pixel art: hard edges
    Linear,   // smooth
};

}  // namespace eg
