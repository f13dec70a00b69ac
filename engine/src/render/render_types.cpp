/*
 * Registers the render module's node and resource classes with the ClassDB it is given, starting
 * with the group that register_scene2d_types() adds. What a class exposes is set elsewhere:
 * Line2D, for one, lists its properties and methods in an EG_REGISTER_CLASS block in its own
 * source file.
 */
#include "engine/render/render_types.hpp"

#include "engine/core/class_db.hpp"
#include "engine/render/animated_sprite_2d.hpp"
#include "engine/render/animation.hpp"
#include "engine/render/animation_player.hpp"
#include "engine/render/scene2d_types.hpp"
#include "engine/render/font.hpp"
#include "engine/render/line_2d.hpp"
#include "engine/render/sprite_2d.hpp"
#include "engine/render/sprite_frames.hpp"
#include "engine/render/texture.hpp"
#include "engine/render/tile_map.hpp"
#include "engine/render/tile_set.hpp"

namespace eg {

void register_render_types(ClassDB& db) {
    register_scene2d_types(db);
    db.register_class<Sprite2D>();
    db.register_class<AnimatedSprite2D>();
    db.register_class<AnimationPlayer>();
    db.register_class<Line2D>();
    db.register_class<TileMap>();
    db.register_class<Texture2D>();
    db.register_class<Font>();
    db.register_class<SpriteFrames>();
    db.register_class<Animation>();
    db.register_class<TileSet>();
    db.register_class<TileLayout>();
}

}  // namespace eg
