// GameMaster: composing a playable world from the garden template, the chosen character and
// the dove, then entering it at the end of the frame with the pause flag cleared.
#include "core/constants.hpp"
#include "core/game_master.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/render/node_2d.hpp"
#include "engine/scene/packed_scene.hpp"
#include "engine/scene/resource_loader.hpp"

namespace game {

namespace {
void set_position(Node* node, float x, float y) {
    if (auto* n2d = dynamic_cast<eg::Node2D*>(node)) n2d->set_position(Vector2(x, y));
    else if (node) node->set("position", Variant(Vector2(x, y)));
}
}  // namespace

// --- Temporaries ---

Node* GameMaster::keep_until_end_of_frame(std::unique_ptr<Node> node) {
    if (!node) return nullptr;
    Node* raw = node.get();
    temporaries_.push_back(std::move(node));
    if (!release_queued_ && get_tree()) {
        release_queued_ = true;
        eg::WeakHandle<Node> self(this);
        get_tree()->call_deferred([self, this] {
            if (!self) return;
            release_queued_ = false;
            temporaries_.clear();
        });
    }
    return raw;
}

std::unique_ptr<Node> GameMaster::take_temporary(Node* node) {
    for (auto it = temporaries_.begin(); it != temporaries_.end(); ++it) {
        if (it->get() == node) {
            std::unique_ptr<Node> out = std::move(*it);
            temporaries_.erase(it);
            return out;
        }
    }
    return nullptr;
}

// --- Loading ---

Node* GameMaster::get_loaded_scene(const std::string& packed_scene_path) {
    auto* loader = get_tree() ? get_tree()->get_service<eg::ResourceLoader>() : nullptr;
    Ref<eg::PackedScene> scene = loader ? loader->load_as<eg::PackedScene>(packed_scene_path) : nullptr;
    if (loader && !scene) return nullptr;  // the loader's error line names the file and why
    std::unique_ptr<Node> instance = scene ? scene->instantiate() : nullptr;
    if (!instance) {
        eg::log_error("Could not make an instance of the scene at " + packed_scene_path);
        return nullptr;
    }
    return keep_until_end_of_frame(std::move(instance));
}

Node* GameMaster::init_packed_scene(const Ref<eg::PackedScene>& scene) {
    std::unique_ptr<Node> instance = scene ? scene->instantiate() : nullptr;
    if (!instance) {
        eg::log_error("The world template is missing or makes no instance.");
        return nullptr;
    }
    return keep_until_end_of_frame(std::move(instance));
}

// --- Composition ---

Node* GameMaster::spawn_agent_v2(const std::string& agent_scene, float pos_x, float pos_y) {
    const auto& table = Constants::AGENT_DICTIONARY();
    auto it = table.find(agent_scene);
    if (it == table.end()) {
        eg::log_error("Invalid character name: " + agent_scene);
        return nullptr;
    }
    Node* agent = get_loaded_scene(std::string(Constants::CHARACTERS_DIRECTORY) + it->second.scene);
    if (agent) set_position(agent, pos_x, pos_y);
    return agent;
}

Node* GameMaster::spawn_dove_attendant_agent(float pos_x, float pos_y) {
    Node* dove = get_loaded_scene(std::string(Constants::ATTENDANT_DIRECTORY) + "Dove_Agent");
    if (dove) set_position(dove, pos_x, pos_y);
    return dove;
}

void GameMaster::node_pack_scene_array(Node* parent_node, const Array& node_primitives) {
    if (!parent_node) return;
    for (const Variant& entry : node_primitives) {
        auto* node = dynamic_cast<Node*>(entry.as_object());
        if (!node) {
            eg::log_error("Invalid node type in world_primitives: Type = " + std::to_string(entry.type_code()) +
                          " Value = " + entry.to_string());
            continue;
        }
        // Only the pieces composition made are moved in: a node that already has a place
        // (in the running scene, say) is left there, not taken away to be freed with the
        // template instance at the end of the frame.
        std::unique_ptr<Node> owned = take_temporary(node);
        if (!owned) {
            eg::log_error("node_pack_scene_array: the node '" + node->get_name() + "' was not made for " +
                          parent_node->get_name() + " and stays where it is; it is skipped.");
            continue;
        }
        Node& added = parent_node->add_child(std::move(owned));
        added.set_owner(parent_node);
    }
}

Ref<eg::PackedScene> GameMaster::get_dynamic_packed_scene(Node* node) {
    if (!node) return nullptr;
    // With the loader, sub-scene instances are stored as instances of their scenes.
    auto* loader = get_tree() ? get_tree()->get_service<eg::ResourceLoader>() : nullptr;
    return eg::PackedScene::pack(*node, loader);
}

Ref<eg::PackedScene> GameMaster::generate_packed_scene(const Ref<eg::PackedScene>& world_selected, const Array& world_primitives) {
    Node* world = init_packed_scene(world_selected);
    if (!world) return nullptr;
    node_pack_scene_array(world, world_primitives);
    Ref<eg::PackedScene> packed = get_dynamic_packed_scene(world);
    // The pieces were moved into the template instance, which is released with the temporaries.
    return packed;
}

Ref<eg::PackedScene> GameMaster::start_player_world_v2(const std::string& player_scene_name, const Ref<eg::PackedScene>& world,
                                                       float pos_x, float pos_y) {
    Node* agent = spawn_agent_v2(player_scene_name, pos_x, pos_y);
    if (!agent) return nullptr;
    // The dove only keeps the child company: a world without it still plays, where no world
    // at all would keep every character out of the garden.
    Node* dove = spawn_dove_attendant_agent(272, 400);
    Array pieces{Variant(static_cast<eg::Object*>(agent))};
    if (dove) pieces.push_back(Variant(static_cast<eg::Object*>(dove)));
    return generate_packed_scene(world, pieces);
}

void GameMaster::set_tree_world(const std::string& player_scene_name, const Ref<eg::PackedScene>& world, float pos_x, float pos_y) {
    Ref<eg::PackedScene> prepared = start_player_world_v2(player_scene_name, world, pos_x, pos_y);
    if (!prepared || !get_tree()) return;
    eg::WeakHandle<Node> self(this);
    eg::SceneTree* tree = get_tree();
    tree->call_deferred([self, tree, prepared] {
        if (!self || !self->is_inside_tree()) return;
        std::unique_ptr<Node> scene = prepared->instantiate();
        if (!scene) return;
        tree->set_current_scene(std::move(scene));
        tree->set_pause(false);
        // The old scene is gone: what only it used leaves the cache.
        if (auto* loader = tree->get_service<eg::ResourceLoader>()) loader->prune_unused();
    });
}

Ref<eg::PackedScene> GameMaster::start_player_world(const std::string& directory, const std::string& scene_name,
                                                    const Ref<eg::PackedScene>& world) {
    Node* agent = get_loaded_scene(directory + scene_name);
    Node* root = agent ? init_packed_scene(world) : nullptr;
    if (!agent || !root) {
        eg::log_error("start_player_world: the world could not be made from " + directory + scene_name);
        return nullptr;
    }
    node_pack_scene_array(root, Array{Variant(static_cast<eg::Object*>(agent))});
    return get_dynamic_packed_scene(root);
}

}  // namespace game
