// Registration of the 2D scene nodes (the part of the render module that audio and physics
// need to know where a node is), so that scene files can build them by name.
#pragma once

namespace eg {

class ClassDB;

// Registers CanvasItem, Node2D, Camera2D and CanvasLayer with `db`. Safe to call twice.
void register_scene2d_types(ClassDB& db);

}  // namespace eg
