// Registration of the render module's node and resource classes, so that scene files can
// build them by name and tree dumps see their properties.
#pragma once

namespace eg {

class ClassDB;

// Registers the 2D scene nodes (register_scene2d_types), Sprite2D, AnimatedSprite2D,
// AnimationPlayer, Line2D, TileMap and the resources Texture2D, Font, SpriteFrames, Animation,
// TileSet and TileLayout with `db`. Safe to call twice.
void register_render_types(ClassDB& db);

}  // namespace eg
