// Equation_Manager: the queue of three DA Rode problems: the active one (it falls; the game
// moves it) and two previews below the screen's "next" label. It builds, rotates and clears
// the queue; after every operation it holds exactly one block in each state.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "da_rode/equation_block.hpp"
#include "engine/core/handle.hpp"
#include "engine/render/node_2d.hpp"

namespace eg {
class PackedScene;
}

namespace game {

class Equation_Manager : public eg::Node2D {
    EG_CLASS(Equation_Manager, eg::Node2D)
public:
    using Equation = Equation_Block::Equation;

    // The block scene (EQUATION of the catalog), loaded when the manager enters the tree.
    eg::Ref<eg::PackedScene> equation_block;
    // The queued blocks in child order, the oldest first.
    std::vector<eg::WeakHandle<Equation_Block>> equation_children;
    // Set by the screen once laid out: the active sum starts with its top edge here (below
    // the badge, the logo and the return button), its text at least active_font pixels.
    float active_top = 0.0f;
    float active_font = 0.0f;

    // --- Placed from the "next" label (Play and every rotation) ---
    // Clears a queue there is, then builds active, next and following from `start_vector`.
    void init_dynamic_equation_blocks(eg::Vector2 start_vector);
    void init_dynamic_default_block_queue(eg::Vector2 start_vector);
    // A new block as the last child, placed and put in `state`; null when the scene is missing.
    Equation_Block* spawn_dynamic_equation_block(Equation state, eg::Vector2 start_vector);
    void set_dynamic_rotation_state(Equation_Block* block, Equation state, eg::Vector2 start_vector);
    // ACTIVE: top centre; NEXT: A = (1.075 x, 1.75 y); FOLLOWING: (A.x, 1.48 A.y).
    void set_dynamic_equation_position(Equation_Block* block, Equation state, eg::Vector2 start_vector);
    // The active block goes, next becomes active at the top centre, following becomes next,
    // and a new block follows.
    void cycle_dynamic_equation_blocks(eg::Vector2 start_vector);

    // --- Placed from the blocks' fixed positions (the difficulty start) ---
    void init_equation_blocks();
    void init_default_block_queue();
    Equation_Block* spawn_equation_block(Equation state);
    void set_rotation_state(Equation_Block* block, Equation state);
    void set_equation_position(Equation_Block* block, Equation state);
    void cycle_equation_blocks();

    // The first listed block in state ACTIVE; null when there is none.
    Equation_Block* get_active_equation() const;
    // Its answer; 0 with the warning "no active answer in manager: " when there is none.
    int64_t get_active_equation_answer() const;
    // Detaches every listed block at once, frees it at the end of the frame, empties the list.
    void clear_equations();

    void _ready() override;

private:
    Equation_Block* spawn_block();
    void collect_children();
    // The rotation's first step, shared by both families; `place` puts a moved block.
    template <class Place>
    void rotate_queue(Place place);
};

}  // namespace game
