/*
 * Registers the 2D scene classes with the class database; CanvasItem precedes Node2D, and Node2D
 * precedes Camera2D, which builds on it.
 */
#include "engine/render/scene2d_types.hpp"

#include "engine/core/class_db.hpp"
#include "engine/render/camera_2d.hpp"
#include "engine/render/canvas_item.hpp"
#include "engine/render/canvas_layer.hpp"
#include "engine/render/node_2d.hpp"

namespace eg {

void register_scene2d_types(ClassDB& db) {
    db.register_class<CanvasItem>();
    db.register_class<Node2D>();
    db.register_class<Camera2D>();
    db.register_class<CanvasLayer>();
}

}  // namespace eg
