/*
 * Runs a queue of sums as child nodes, each tagged with its place in the queue. Starting a queue
 * clears the old blocks, spawns three and lists them; a rotation removes the active block, moves
 * the others up, spawns one at the back and lists again. Two families of methods share these steps
 * and differ only in how a block is placed: from a start vector or from the block's own position
 * map. The list holds weak handles, so each use checks that the block still exists. active_top and
 * active_font are read at the moment of placing, so they must be set before a dynamic start or
 * rotation.
 */
#include "da_rode/equation_manager.hpp"

#include "core/constants.hpp"
#include "core/game_master.hpp"
#include "da_rode/da_rode_services.hpp"
#include "engine/core/log.hpp"
#include "engine/scene/packed_scene.hpp"
#include "world/world_services.hpp"

namespace game {

EG_REGISTER_CLASS(Equation_Manager) {
    b.method("init_equation_blocks", &Equation_Manager::init_equation_blocks);
    b.method("cycle_equation_blocks", &Equation_Manager::cycle_equation_blocks);
    b.method("clear_equations", &Equation_Manager::clear_equations);
}

void Equation_Manager::_ready() {
    // A scene that is already set is kept, so one assigned beforehand is not replaced.
    if (!equation_block) equation_block = load_da_rode_scene(*this, Constants::EQUATION);
}

// Returns null without a game master or scene, and also when the scene's root is not an
// Equation_Block; callers then skip the placing.
Equation_Block* Equation_Manager::spawn_block() {
    GameMaster* gm = world_master(*this);
    if (!gm || !equation_block) return nullptr;
    // The block sets its problem, text and size as it enters the tree, here.
    return dynamic_cast<Equation_Block*>(gm->get_node_instantiate(this, equation_block));
}

void Equation_Manager::collect_children() {
    // Rebuilt from the children instead of patched, so removed blocks drop out and new ones join
    // in child order.
    equation_children.clear();
    for (Node* child : get_children())
        if (auto* block = dynamic_cast<Equation_Block*>(child)) equation_children.emplace_back(block);
}

// --- Placed from the "next" label ---

void Equation_Manager::init_dynamic_equation_blocks(eg::Vector2 start_vector) {
    // The old blocks must go first: collect_children lists every block among the children, so
    // leftovers would join the new queue.
    if (!equation_children.empty()) clear_equations();
    init_dynamic_default_block_queue(start_vector);
}

void Equation_Manager::init_dynamic_default_block_queue(eg::Vector2 start_vector) {
    spawn_dynamic_equation_block(Equation_Block::ACTIVE, start_vector);
    spawn_dynamic_equation_block(Equation_Block::NEXT, start_vector);
    spawn_dynamic_equation_block(Equation_Block::FOLLOWING, start_vector);
    collect_children();
}

Equation_Block* Equation_Manager::spawn_dynamic_equation_block(Equation state, eg::Vector2 start_vector) {
    Equation_Block* block = spawn_block();
    if (block) set_dynamic_rotation_state(block, state, start_vector);
    return block;
}

void Equation_Manager::set_dynamic_rotation_state(Equation_Block* block, Equation state, eg::Vector2 start_vector) {
    if (!block) return;
    set_dynamic_equation_position(block, state, start_vector);
    block->equation_state = state;
}

void Equation_Manager::set_dynamic_equation_position(Equation_Block* block, Equation state, eg::Vector2 start_vector) {
    GameMaster* gm = world_master(*this);
    if (!block || !gm) return;
    // A start_vector of (600, 100) gives an anchor of (645, 175); the following block then goes to
    // (645, 259).
    const eg::Vector2 anchor(start_vector.x + 0.075f * start_vector.x, 1.75f * start_vector.y);
    // Must come before the placing: it may change the picture and scale, from which the active
    // block's height is worked out below.
    block->show_as(state, active_font);
    switch (state) {
    case Equation_Block::ACTIVE: {
        // Half the shown height turns a top edge into a centre: a 200 px high picture at scale 0.5
        // has a half of 50, so an active_top of 120 gives y = 170. While active_top is 0, half is
        // 0 too and the block is placed at y = 0.
        const float half = active_top > 0.0f ? block->get_texture_size().y * block->get_sprite_scale() * 0.5f : 0.0f;
        block->set_position(eg::Vector2(gm->viewport_center.x, active_top + half));
        break;
    }
    case Equation_Block::NEXT: block->set_position(anchor); break;
    case Equation_Block::FOLLOWING: block->set_position(eg::Vector2(anchor.x, 1.48f * anchor.y)); break;
    default: eg::log_error("Invalid equation position state"); break;
    }
}

// Visits each listed block once and acts on the state it had on arrival, so a block moves up one
// place at most. The list itself is left alone, so `place` must not change it; the caller spawns
// the new last block and calls collect_children afterwards.
template <class Place>
void Equation_Manager::rotate_queue(Place place) {
    GameMaster* gm = world_master(*this);
    for (const auto& handle : equation_children) {
        Equation_Block* block = handle.get();
        if (!block) continue;
        switch (block->equation_state) {
        case Equation_Block::ACTIVE:
            // Out at once, so that the active block asked for in this frame is the new one.
            if (gm) gm->free_remove_node(this, block, true);
            break;
        case Equation_Block::NEXT: place(block, Equation_Block::ACTIVE); break;
        case Equation_Block::FOLLOWING: place(block, Equation_Block::NEXT); break;
        }
    }
}

void Equation_Manager::cycle_dynamic_equation_blocks(eg::Vector2 start_vector) {
    rotate_queue([&](Equation_Block* block, Equation state) { set_dynamic_rotation_state(block, state, start_vector); });
    spawn_dynamic_equation_block(Equation_Block::FOLLOWING, start_vector);
    // Until this runs, the list still holds the removed block's handle and lacks the new block.
    collect_children();
}

// --- Placed from the fixed positions ---

void Equation_Manager::init_equation_blocks() {
    if (!equation_children.empty()) clear_equations();
    init_default_block_queue();
}

void Equation_Manager::init_default_block_queue() {
    spawn_equation_block(Equation_Block::ACTIVE);
    spawn_equation_block(Equation_Block::NEXT);
    spawn_equation_block(Equation_Block::FOLLOWING);
    collect_children();
}

Equation_Block* Equation_Manager::spawn_equation_block(Equation state) {
    Equation_Block* block = spawn_block();
    if (block) set_rotation_state(block, state);
    return block;
}

void Equation_Manager::set_rotation_state(Equation_Block* block, Equation state) {
    if (!block) return;
    // Moves the block only. Unlike the dynamic family it does not call show_as, so picture, scale
    // and paleness are left as they are.
    set_equation_position(block, state);
    block->equation_state = state;
}

void Equation_Manager::set_equation_position(Equation_Block* block, Equation state) {
    if (!block) return;
    auto found = block->position_map.find(state);
    if (found == block->position_map.end()) {
        // The position stays as it was, but set_rotation_state still records the new state.
        eg::log_error("Invalid equation position state");
        return;
    }
    block->set_position(found->second);
}

void Equation_Manager::cycle_equation_blocks() {
    rotate_queue([&](Equation_Block* block, Equation state) { set_rotation_state(block, state); });
    spawn_equation_block(Equation_Block::FOLLOWING);
    collect_children();
}

// --- Shared ---

Equation_Block* Equation_Manager::get_active_equation() const {
    for (const auto& handle : equation_children)
        if (Equation_Block* block = handle.get(); block && block->equation_state == Equation_Block::ACTIVE) return block;
    return nullptr;
}

int64_t Equation_Manager::get_active_equation_answer() const {
    if (Equation_Block* block = get_active_equation()) return block->answer;
    // Names the listed blocks for the warning, with "<freed>" for a handle whose block is gone.
    std::string listed = "[";
    for (size_t i = 0; i < equation_children.size(); ++i) {
        Equation_Block* block = equation_children[i].get();
        listed += (i ? ", " : "") + (block ? block->get_name() : std::string("<freed>"));
    }
    eg::log_warning("no active answer in manager: " + listed + "]");
    // 0 is also a real answer, as in 4 - 4, so only the warning tells the two cases apart.
    return 0;
}

void Equation_Manager::clear_equations() {
    if (equation_children.empty()) return;
    GameMaster* gm = world_master(*this);
    for (const auto& handle : equation_children)
        if (Equation_Block* block = handle.get(); block && gm) gm->free_remove_node(this, block, true);
    // The blocks live on until the end of the frame, so their handles could still resolve;
    // emptying the list keeps them from being found as active.
    equation_children.clear();
}

}  // namespace game
