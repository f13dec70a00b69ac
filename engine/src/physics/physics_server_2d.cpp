/*
 * Tracks the collision objects and tile grids of one scene tree and answers obstacle, overlap and
 * pointer queries about them. attach() hooks the server into the tree's physics phase and picking
 * stage and registers the nodes already there; detach() undoes this. Movement queries go through
 * collect_obstacles(), which works from cached static shapes, live character shapes and grid
 * cells. step() then updates the areas and marks the caches stale. Objects and grid nodes are held
 * through weak handles, so entries are tested before use.
 */
#include "engine/physics/physics_server_2d.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/log.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/physics/area_2d.hpp"
#include "engine/physics/collision_object_2d.hpp"
#include "engine/physics/solid_cell_grid.hpp"
#include "engine/scene/project_settings.hpp"

namespace eg {

PhysicsServer2D::PhysicsServer2D() = default;

// The frame hook and the picking stage both capture this, so they must be gone before the server
// is.
PhysicsServer2D::~PhysicsServer2D() { detach(); }

// --- Installation ---

void PhysicsServer2D::attach(SceneTree& tree) {
    // Attaching again to the same tree changes nothing as long as its root is still there. For
    // another tree, the old one is let go first.
    if (tree_ == &tree && tree_root_) return;
    detach();
    tree_ = &tree;
    tree_root_ = &tree.get_root();
    tree.set_service<PhysicsServer2D>(this);
    hook_id_ = tree.add_frame_hook(SceneTree::Phase::Physics, [this](double delta) { step(delta); });
    tree.set_picking_input_stage([this](const Ref<InputEvent>& event) { pick(event); });
    // Nodes that entered the tree before the server was installed found no server in
    // on_enter_tree(), so they are picked up here.
    register_subtree(tree.get_root());
}

void PhysicsServer2D::detach() {
    // tree_ is a plain pointer, so it is followed only while the root handle still holds.
    if (tree_ && tree_root_) {
        tree_->remove_frame_hook(hook_id_);
        tree_->set_picking_input_stage({});
        // Another server may have taken the service slot since; its entry is left alone.
        if (tree_->get_service<PhysicsServer2D>() == this) tree_->set_service<PhysicsServer2D>(nullptr);
    }
    tree_ = nullptr;
    tree_root_.reset();
    hook_id_ = 0;
    // What was learned from the old tree is dropped. The grid finder and the default gravity stay,
    // so they still apply after the next attach().
    objects_.clear();
    grids_.clear();
    found_grids_.clear();
    grids_found_ = false;
    statics_.clear();
    hovered_.clear();
    statics_dirty_ = true;
}

PhysicsServer2D* PhysicsServer2D::of(const SceneTree* tree) {
    return tree ? tree->get_service<PhysicsServer2D>() : nullptr;
}

// Walks depth first. add_object() ignores repeats, so a node that has already registered itself
// does no harm.
void PhysicsServer2D::register_subtree(Node& node) {
    if (auto* object = dynamic_cast<CollisionObject2D*>(&node)) add_object(*object);
    for (int i = 0; i < node.get_child_count(); ++i) register_subtree(*node.get_child(i));
}

void PhysicsServer2D::set_cell_grid_finder(CellGridFinder finder) {
    grid_finder_ = std::move(finder);
    // Grids made by the previous finder are discarded, and clearing the flag makes the next
    // obstacle query walk the tree with the new one.
    found_grids_.clear();
    grids_found_ = false;
}

// Grids made by the finder (tile maps) do not announce themselves: a walk of the tree once per
// step finds them (a few microseconds for a few hundred nodes). A node found before keeps its
// grid.
void PhysicsServer2D::find_cell_grids() {
    // Set even when there is nothing to walk, so later queries in the same step do not try again.
    grids_found_ = true;
    if (!tree_ || !tree_root_ || !grid_finder_) {
        found_grids_.clear();
        return;
    }
    std::vector<FoundGrid> kept;
    collect_cell_grids(tree_->get_root(), kept);
    // Nodes the walk did not reach are missing from kept, so their grids are freed by this
    // assignment.
    found_grids_ = std::move(kept);
}

// Fills kept in tree order. A known grid is moved over rather than rebuilt; for other nodes the
// finder is asked, and a null answer means the node has no grid.
void PhysicsServer2D::collect_cell_grids(Node& node, std::vector<FoundGrid>& kept) {
    auto known = std::find_if(found_grids_.begin(), found_grids_.end(), [&](const FoundGrid& g) { return g.node.get() == &node; });
    if (known != found_grids_.end()) {
        kept.push_back(std::move(*known));
    } else if (std::unique_ptr<SolidCellGrid> grid = grid_finder_(node)) {
        kept.push_back(FoundGrid{WeakHandle<Node>(&node), std::move(grid)});
    }
    for (int i = 0; i < node.get_child_count(); ++i) collect_cell_grids(*node.get_child(i), kept);
}

// --- Settings ---

void PhysicsServer2D::load_settings(const ProjectSettings& settings) {
    // A project value passes the same check as a later change, so a bad one leaves the current
    // gravity in place.
    set_default_gravity(settings.get(GRAVITY_SETTING, Variant(int64_t{1})));
}

// Accepts an integer or a float without a fraction: 980 and 980.0 are taken, 980.5 is refused.
// Returns false, with the old value kept, when the input is refused.
bool PhysicsServer2D::set_default_gravity(const Variant& value) {
    int64_t whole = 0;
    bool ok = false;
    if (value.type() == Variant::Type::Int) {
        whole = value.as_int();
        ok = true;
    } else if (value.type() == Variant::Type::Float) {
        const double f = value.as_float();
        // The size limit keeps the cast to int64_t in range, and isfinite() rules out infinities
        // and NaN.
        ok = std::isfinite(f) && f == std::floor(f) && std::fabs(f) < 1e15;
        whole = ok ? static_cast<int64_t>(f) : 0;
    }
    // The gravity divides accelerations: zero or a negative value would break every move.
    if (!ok || whole <= 0) {
        log_warning(std::string("The setting \"") + GRAVITY_SETTING + "\" must be a positive whole number; keeping " +
                    std::to_string(default_gravity_) + ".");
        return false;
    }
    default_gravity_ = whole;
    return true;
}

// --- Registration ---

void PhysicsServer2D::add_object(CollisionObject2D& object) {
    // Registration can come both from register_subtree() and from on_enter_tree(), and a double
    // entry would report the object twice.
    for (const auto& h : objects_)
        if (h.get() == &object) return;
    objects_.emplace_back(&object);
    statics_dirty_ = true;
}

void PhysicsServer2D::remove_object(CollisionObject2D& object) {
    auto it = std::find_if(objects_.begin(), objects_.end(), [&](const auto& h) { return h.get() == &object; });
    if (it == objects_.end()) return;
    objects_.erase(it);
    statics_dirty_ = true;
    // Expired handles are swept out along the way. Without its entry here, the object gets no
    // mouse_exited from the next pick().
    hovered_.erase(std::remove_if(hovered_.begin(), hovered_.end(), [&](const auto& h) { return !h || h.get() == &object; }),
                   hovered_.end());
    if (auto* area = dynamic_cast<Area2D*>(&object)) {
        area->clear_overlaps();
        return;
    }
    // Report the exit while the object still lives, so that no area keeps a stale pointer.
    std::vector<WeakHandle<CollisionObject2D>> areas;
    // The areas are gathered into handles first, so objects_ is not being iterated while
    // object_leaving() runs. The second loop resolves the handles again and skips an area that has
    // gone in the meantime.
    for (const auto& h : objects_)
        if (auto* a = dynamic_cast<Area2D*>(h.get())) areas.emplace_back(a);
    for (auto& h : areas)
        if (auto* a = dynamic_cast<Area2D*>(h.get())) a->object_leaving(object);
}

void PhysicsServer2D::add_cell_grid(SolidCellGrid& grid) {
    // An entry whose node has died does not count as a repeat, because a new grid may have been
    // created at the same address.
    for (const GridEntry& g : grids_)
        if (g.grid == &grid && g.node) return;
    grids_.push_back(GridEntry{&grid, WeakHandle<Node>(&grid.get_grid_node())});
}

void PhysicsServer2D::remove_cell_grid(const SolidCellGrid& grid) {
    // Entries with dead nodes go too, as their grid pointers can no longer be relied on.
    grids_.erase(std::remove_if(grids_.begin(), grids_.end(), [&](const GridEntry& g) { return g.grid == &grid || !g.node; }),
                 grids_.end());
}

// --- Queries ---

void PhysicsServer2D::rebuild_statics() {
    // Flattens the static bodies into one entry per enabled shape. Bounds and layer are copied, so
    // they stay as they are until statics_dirty_ causes the next rebuild.
    statics_.clear();
    std::vector<PlacedShape> shapes;
    for (const auto& h : objects_) {
        CollisionObject2D* o = h.get();
        if (!o || o->get_collision_kind() != CollisionObject2D::Kind::Static) continue;
        shapes.clear();
        o->collect_world_shapes(shapes);
        for (const PlacedShape& s : shapes)
            statics_.push_back(StaticEntry{s.primitive, s.primitive.get_bounds(), o, s.shape_index, o->get_collision_layer()});
    }
    statics_dirty_ = false;
}

// Appends to out whatever may block a move inside region: static shapes, character shapes, then
// solid cells of registered and of found grids. The test is one-sided: the obstacle's layer must
// share a bit with mask, so layer bits 4 pass a mask of 6 and layer bits 1 do not. Bounds decide
// here, so the caller still has to do the exact shape test.
void PhysicsServer2D::collect_obstacles(const Rect2& region, uint32_t mask, const CollisionObject2D* exclude,
                                        std::vector<Obstacle>& out) {
    // Rebuilding on demand means several changes between queries cost one rebuild.
    if (statics_dirty_) rebuild_statics();
    for (const StaticEntry& s : statics_) {
        // A body freed since the rebuild still has its entry, so the handle is tested before the
        // obstacle is made.
        if (!(s.layer & mask) || s.object.get() == exclude || !s.bounds.intersects(region) || !s.object) continue;
        Obstacle o;
        o.shape = s.shape;
        o.collider = WeakHandle<Node>(s.object.get());
        o.shape_index = s.shape_index;
        out.push_back(o);
    }
    // Character bodies move during the step: read them as they stand now.
    std::vector<PlacedShape> shapes;
    for (const auto& h : objects_) {
        CollisionObject2D* c = h.get();
        if (!c || c == exclude || c->get_collision_kind() != CollisionObject2D::Kind::Character) continue;
        if (!(c->get_collision_layer() & mask)) continue;
        shapes.clear();
        c->collect_world_shapes(shapes);
        for (const PlacedShape& s : shapes) {
            if (!s.primitive.get_bounds().intersects(region)) continue;
            Obstacle o;
            o.shape = s.primitive;
            o.collider = WeakHandle<Node>(c);
            o.shape_index = s.shape_index;
            out.push_back(o);
        }
    }
    for (const GridEntry& g : grids_)
        if (g.node && (g.grid->get_collision_layer() & mask)) collect_cells(*g.grid, region, out);
    // The first query after step() has cleared the flag pays for the tree walk, and later ones
    // reuse its result.
    if (!grids_found_) find_cell_grids();
    // A node found by the walk may have left the tree since without being freed, hence the extra
    // test.
    for (const FoundGrid& g : found_grids_)
        if (g.node && g.node->is_inside_tree() && (g.grid->get_collision_layer() & mask)) collect_cells(*g.grid, region, out);
}

// Maps the region into grid space, works out the range of columns and rows it touches, and appends
// a world-space box for each solid cell in that range.
void PhysicsServer2D::collect_cells(const SolidCellGrid& grid, const Rect2& region, std::vector<Obstacle>& out) const {
    const Vector2 cell = grid.get_cell_size();
    // Written as negated comparisons so that NaN is refused along with zero and negative sizes,
    // which could not be divided by below.
    if (!(cell.x > 0.0f) || !(cell.y > 0.0f)) return;
    const Transform2D to_world = grid.get_grid_transform();
    const Transform2D to_grid = to_world.affine_inverse();
    // The region's bounding box in grid space.
    const Vector2 corners[4] = {region.position, Vector2(region.end().x, region.position.y),
                                Vector2(region.position.x, region.end().y), region.end()};
    // Under rotation or mirroring a different corner can become the lowest or highest, so the four
    // are compared after the transform.
    Vector2 lo = to_grid.xform(corners[0]), hi = lo;
    for (const Vector2& c : corners) {
        const Vector2 g = to_grid.xform(c);
        lo = Vector2(std::min(lo.x, g.x), std::min(lo.y, g.y));
        hi = Vector2(std::max(hi.x, g.x), std::max(hi.y, g.y));
    }
    // Floor, not truncation, is needed left of the origin. With 16-unit cells, x from -5 to 40
    // gives columns -1 to 2; truncating would give 0 and lose the first one.
    const double x0 = std::floor(lo.x / cell.x), x1 = std::floor(hi.x / cell.x);
    const double y0 = std::floor(lo.y / cell.y), y1 = std::floor(hi.y / cell.y);
    // A transform without a usable inverse can give infinities or NaN, which must not reach the
    // casts to int.
    if (!std::isfinite(x0) || !std::isfinite(x1) || !std::isfinite(y0) || !std::isfinite(y1)) return;
    // Counted in double because a huge region would overflow an integer product. Columns -1 to 2
    // and rows 0 to 1 give 4 * 2 = 8 cells.
    const double count = (x1 - x0 + 1.0) * (y1 - y0 + 1.0);
    if (count > static_cast<double>(MAX_CELLS_PER_QUERY)) {
        log_warning("Physics: a query over " + std::to_string(static_cast<int64_t>(count)) +
                    " tile cells was cut to the cells around its centre.");
    }
    auto clamp_range = [](double a, double b, double centre, double half) {
        return std::pair<int, int>(static_cast<int>(std::max(a, centre - half)), static_cast<int>(std::min(b, centre + half)));
    };
    const double half = 127.0;  // 255 × 255 cells at most when cut
    const bool cut = count > static_cast<double>(MAX_CELLS_PER_QUERY);
    // For columns 0 to 999 the centre is 499 and the cut range is 372 to 626, which is 255
    // columns. A short axis such as 0 to 3 stays whole, since max and min keep its own ends.
    const double cx = std::floor((x0 + x1) * 0.5), cy = std::floor((y0 + y1) * 0.5);
    const auto [ix0, ix1] = cut ? clamp_range(x0, x1, cx, half) : std::pair<int, int>(static_cast<int>(x0), static_cast<int>(x1));
    const auto [iy0, iy1] = cut ? clamp_range(y0, y1, cy, half) : std::pair<int, int>(static_cast<int>(y0), static_cast<int>(y1));

    const Vector2 half_cell = cell * 0.5f;
    // Half extents of the world bounding box of a cell, from the absolute axis components. A 16 by
    // 8 cell turned by 90 degrees has half extents (4, 8) instead of (8, 4).
    const Vector2 half_world(std::fabs(to_world.x.x) * half_cell.x + std::fabs(to_world.y.x) * half_cell.y,
                             std::fabs(to_world.x.y) * half_cell.x + std::fabs(to_world.y.y) * half_cell.y);
    WeakHandle<Node> node(&grid.get_grid_node());
    for (int y = iy0; y <= iy1; ++y) {
        for (int x = ix0; x <= ix1; ++x) {
            const Vector2i c(x, y);
            if (!grid.is_cell_solid(c)) continue;
            Obstacle o;
            // Cell (2, 0) of a 16-unit grid has its centre at (40, 8) before the transform to
            // world space.
            const Vector2 centre((static_cast<float>(x) + 0.5f) * cell.x, (static_cast<float>(y) + 0.5f) * cell.y);
            o.shape = ShapePrimitive::box(to_world.xform(centre), half_world);
            o.collider = node;
            o.is_tile_cell = true;
            o.cell = c;
            // Faces shared with solid neighbours, in world directions (grid axes may be mirrored).
            const bool flip_x = to_world.x.x < 0.0f, flip_y = to_world.y.y < 0.0f;
            // Neighbours are asked from the grid itself, not from the queried range, so cells at
            // the edge of the region get correct faces as well.
            const bool left = grid.is_cell_solid(Vector2i(x - 1, y)), right = grid.is_cell_solid(Vector2i(x + 1, y));
            const bool top = grid.is_cell_solid(Vector2i(x, y - 1)), bottom = grid.is_cell_solid(Vector2i(x, y + 1));
            // With a mirrored x axis, the neighbour at x + 1 lies on the world's left side, so the
            // two answers swap; y works the same way.
            if (flip_x ? right : left) o.blocked_faces |= Obstacle::LEFT;
            if (flip_x ? left : right) o.blocked_faces |= Obstacle::RIGHT;
            if (flip_y ? bottom : top) o.blocked_faces |= Obstacle::TOP;
            if (flip_y ? top : bottom) o.blocked_faces |= Obstacle::BOTTOM;
            out.push_back(o);
        }
    }
}

// Hits come in registration order, with at most one per object.
std::vector<PhysicsServer2D::PointHit> PhysicsServer2D::pickable_objects_at(Vector2 screen_point) const {
    std::vector<PointHit> hits;
    std::vector<PlacedShape> shapes;
    for (const auto& h : objects_) {
        CollisionObject2D* o = h.get();
        if (!o || !o->is_pickable() || !o->can_process()) continue;
        // The shapes are in world space, so the screen point is taken back through the object's
        // own canvas transform, which need not be the same for two objects.
        const Vector2 p = o->get_canvas_transform().affine_inverse().xform(screen_point);
        shapes.clear();
        o->collect_world_shapes(shapes);
        for (const PlacedShape& s : shapes) {
            if (primitive_has_point(s.primitive, p)) {
                hits.push_back(PointHit{o, s.shape_index});
                // The first shape that contains the point supplies the index; further shapes of
                // the object would only repeat the hit.
                break;
            }
        }
    }
    return hits;
}

// --- Per-step work ---

namespace {
// Compares pairs until one overlaps. An object without usable shapes gives an empty list and so
// overlaps nothing.
bool overlaps_any(const std::vector<PlacedShape>& a, const std::vector<PlacedShape>& b) {
    for (const PlacedShape& x : a)
        for (const PlacedShape& y : b)
            if (primitives_overlap(x.primitive, y.primitive)) return true;
    return false;
}
}  // namespace

// Runs once per physics frame in two passes: the first finds what overlaps each area, the second
// hands the results to apply_overlaps().
void PhysicsServer2D::step(double delta_seconds) {
    // A zero or negative delta keeps the last usable step length.
    if (delta_seconds > 0.0) step_seconds_ = delta_seconds;

    // Look first, report afterwards: handlers may move, add or free anything.
    struct Found {
        WeakHandle<Area2D> area;
        std::vector<WeakHandle<CollisionObject2D>> bodies;
        std::vector<WeakHandle<CollisionObject2D>> areas;
    };
    std::vector<Found> found;
    // World shapes are computed on first use and kept by object index for this step. The outer
    // vector has its final size from the start, so a reference such as mine stays valid while
    // shapes_of() fills other slots.
    std::vector<std::vector<PlacedShape>> cache(objects_.size());
    std::vector<bool> cached(objects_.size(), false);
    auto shapes_of = [&](size_t i) -> const std::vector<PlacedShape>& {
        if (!cached[i]) {
            if (CollisionObject2D* o = objects_[i].get()) o->collect_world_shapes(cache[i]);
            cached[i] = true;
        }
        return cache[i];
    };
    for (size_t i = 0; i < objects_.size(); ++i) {
        auto* area = dynamic_cast<Area2D*>(objects_[i].get());
        // An area that cannot process is left out entirely, so its overlaps are not updated in
        // this step.
        if (!area || !area->can_process()) continue;
        Found f;
        f.area = area;
        if (area->is_monitoring()) {
            const std::vector<PlacedShape>& mine = shapes_of(i);
            for (size_t j = 0; j < objects_.size() && !mine.empty(); ++j) {
                CollisionObject2D* other = objects_[j].get();
                // The area's mask is tested against the other object's layer, not the other way
                // round, so one area may see another without being seen by it.
                if (!other || j == i || !(other->get_collision_layer() & area->get_collision_mask())) continue;
                auto* other_area = dynamic_cast<Area2D*>(other);
                if (other_area && !other_area->is_monitorable()) continue;
                if (overlaps_any(mine, shapes_of(j))) (other_area ? f.areas : f.bodies).emplace_back(other);
            }
        }
        // An area that is not monitoring is added with empty lists, so apply_overlaps() is told
        // that nothing overlaps it.
        found.push_back(std::move(f));
    }
    std::vector<CollisionObject2D*> bodies, areas;
    for (Found& f : found) {
        Area2D* area = f.area.get();
        // The handler of an earlier area may have freed this one or taken it out of the tree.
        if (!area || !area->is_inside_tree()) continue;
        bodies.clear();
        areas.clear();
        // Filtered just before each call, not once up front, because the raw pointers passed on
        // must survive the handlers that ran before.
        for (const auto& h : f.bodies)
            if (h && h->is_inside_tree()) bodies.push_back(h.get());
        for (const auto& h : f.areas)
            if (h && h->is_inside_tree()) areas.push_back(h.get());
        area->apply_overlaps(bodies, areas);
    }
    // Static bodies may be moved, and tile maps added, before the next step's moves.
    statics_dirty_ = true;
    grids_found_ = false;
}

}  // namespace eg
