// The physics service of a scene tree: it knows the bodies, areas and tile grids that are in
// the tree, answers the collision queries of moving bodies, runs the areas' monitoring in
// each physics step and delivers pointer events to pickable objects.
//
// Sections: installation, settings, registration, queries, per-step work.
// Installed with attach(tree); it must outlive the tree, or be detached (or destroyed) first.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/handle.hpp"
#include "engine/core/node.hpp"
#include "engine/core/variant.hpp"
#include "engine/physics/collision_geometry.hpp"
#include "engine/physics/solid_cell_grid.hpp"

namespace eg {

class Area2D;
class CollisionObject2D;
class InputEvent;
class SceneTree;
class ProjectSettings;

// Something a moving body can meet, placed in the world.
struct Obstacle {
    // Faces of a tile cell that touch another solid cell (nothing can arrive through them).
    enum BlockedFace : uint8_t { LEFT = 1, RIGHT = 2, TOP = 4, BOTTOM = 8 };

    ShapePrimitive shape;
    WeakHandle<Node> collider;
    int shape_index = 0;
    bool is_tile_cell = false;
    Vector2i cell;
    uint8_t blocked_faces = 0;
};

class PhysicsServer2D {
public:
    // The setting that holds the default 2D gravity.
    static constexpr const char* GRAVITY_SETTING = "physics/2d/default_gravity";
    // The length of a physics step until the first one runs, seconds.
    static constexpr double DEFAULT_STEP_SECONDS = 1.0 / 60.0;
    // Tile cells looked at by one query at most (a larger range is cut, with a warning).
    static constexpr int64_t MAX_CELLS_PER_QUERY = 65536;

    PhysicsServer2D();
    ~PhysicsServer2D();
    PhysicsServer2D(const PhysicsServer2D&) = delete;
    PhysicsServer2D& operator=(const PhysicsServer2D&) = delete;

    // --- Installation ---

    // Becomes `tree`'s physics service: registers the objects already in it, runs the areas
    // after the nodes' physics calls in every step and installs the pointer-picking stage.
    // Attaching to a second tree detaches from the first.
    void attach(SceneTree& tree);
    // Undoes attach; safe to call twice, and after the tree is gone.
    void detach();
    // Reads the default gravity from `settings` (GRAVITY_SETTING; 1 when absent).
    void load_settings(const ProjectSettings& settings);
    // The server of `tree`, or null.
    static PhysicsServer2D* of(const SceneTree* tree);

    // --- Settings ---

    // The project-wide default 2D gravity: a positive whole number (1 unless set).
    int64_t get_default_gravity() const { return default_gravity_; }
    // Takes the setting's value; anything but a positive whole number is refused with a
    // warning and leaves the gravity as it was. Returns whether it was taken.
    bool set_default_gravity(const Variant& value);
    // The time of the current (or last) physics step, seconds.
    double get_step_seconds() const { return step_seconds_; }

    // --- Registration (by the nodes, on entering and leaving the tree) ---

    // Starts tracking `object` (held weakly); adding twice is ignored.
    void add_object(CollisionObject2D& object);
    // Stops tracking `object`. A body or area inside areas is reported as leaving them at once,
    // while it still lives; an area forgets what it held without reporting.
    void remove_object(CollisionObject2D& object);
    // Solid cells of a tile grid, used while its node lives (or until removed). Adding twice
    // is ignored. Grids the finder makes need no call.
    void add_cell_grid(SolidCellGrid& grid);
    // Stops using `grid`; unknown grids are ignored.
    void remove_cell_grid(const SolidCellGrid& grid);
    // Objects and hand-registered grids tracked now.
    int get_object_count() const { return static_cast<int>(objects_.size()); }
    int get_cell_grid_count() const { return static_cast<int>(grids_.size()); }
    // Makes the solid cell grid of a node of the tree, or null for a node that is none. Physics
    // knows no tile map: the application installs a finder that sees them.
    using CellGridFinder = std::function<std::unique_ptr<SolidCellGrid>(Node& node)>;
    // Installs `finder` (empty: none). Before the first query of each physics step the tree is
    // walked and each node it makes a grid of collides while the node lives in the tree.
    void set_cell_grid_finder(CellGridFinder finder);
    // Grids the finder made at the last look (the tile maps in the tree).
    int get_found_grid_count() const { return static_cast<int>(found_grids_.size()); }

    // --- Queries ---

    // Appends what a body with `mask` can meet within `region` (world pixels) to `out`,
    // leaving out `exclude`.
    void collect_obstacles(const Rect2& region, uint32_t mask, const CollisionObject2D* exclude,
                           std::vector<Obstacle>& out);
    // A pickable object under a screen point, with the first of its shapes there.
    struct PointHit {
        CollisionObject2D* object = nullptr;
        int shape_index = 0;
    };
    // The pickable objects that can process (paused ones take no input) with a shape under
    // `screen_point` (screen pixels, taken into each object's canvas through its camera or
    // canvas layer), in registration order. Visibility does not matter, as shapes are not drawn.
    std::vector<PointHit> pickable_objects_at(Vector2 screen_point) const;

    // --- Per-step work ---

    // Runs the monitoring of every area and reports entries and exits (the physics hook).
    void step(double delta_seconds);
    // Delivers a pointer event to the pickable objects under it (the picking stage).
    void pick(const Ref<InputEvent>& event);

private:
    struct StaticEntry {
        ShapePrimitive shape;
        Rect2 bounds;
        WeakHandle<CollisionObject2D> object;
        int shape_index;
        uint32_t layer;
    };

    SceneTree* tree_ = nullptr;
    WeakHandle<Node> tree_root_;  // tells whether the tree still lives
    uint64_t hook_id_ = 0;
    int64_t default_gravity_ = 1;
    double step_seconds_ = DEFAULT_STEP_SECONDS;

    std::vector<WeakHandle<CollisionObject2D>> objects_;
    struct GridEntry {
        SolidCellGrid* grid;
        WeakHandle<Node> node;  // the grid is skipped once its node is gone
    };
    std::vector<GridEntry> grids_;
    struct FoundGrid {
        WeakHandle<Node> node;  // the node the grid was made of; skipped once it is gone
        std::unique_ptr<SolidCellGrid> grid;
    };
    CellGridFinder grid_finder_;
    std::vector<FoundGrid> found_grids_;
    bool grids_found_ = false;  // looked for since the last step
    std::vector<StaticEntry> statics_;
    bool statics_dirty_ = true;
    std::vector<WeakHandle<CollisionObject2D>> hovered_;

    void rebuild_statics();
    void collect_cells(const SolidCellGrid& grid, const Rect2& region, std::vector<Obstacle>& out) const;
    void register_subtree(Node& node);
    void find_cell_grids();
    void collect_cell_grids(Node& node, std::vector<FoundGrid>& kept);
};

}  // namespace eg
