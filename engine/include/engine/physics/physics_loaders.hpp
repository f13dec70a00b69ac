// Shape resource files for scene files to name: ".shape" files hold JSON
//   { "type": "CircleShape2D", "properties": { "radius": 50 } }
//   { "type": "RectangleShape2D", "properties": { "size": [32, 16] } }
#pragma once

#include <string>

#include "engine/core/variant.hpp"
#include "engine/physics/shape_2d.hpp"

namespace eg {

class ResourceLoader;

// Builds a shape from the file form above; null, with an error naming `path`, when the type is
// not a shape or a property is unknown or of the wrong kind. Call register_physics_types first.
Ref<Shape2D> shape_from_variant(const Variant& data, const std::string& path);
// Makes `loader` read ".shape" files.
void register_physics_loaders(ResourceLoader& loader);

}  // namespace eg
