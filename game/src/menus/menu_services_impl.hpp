// Template part of menu_services.hpp.
#pragma once

#include "engine/core/log.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/scene/resource_loader.hpp"

namespace game {

// Asks the tree's resource loader for `path` as T; a node outside a tree and a tree without a
// loader share one error and both give null.
template <class T>
eg::Ref<T> load_menu_resource(const eg::Node& node, const std::string& path) {
    eg::SceneTree* tree = node.get_tree();
    auto* loader = tree ? tree->get_service<eg::ResourceLoader>() : nullptr;
    if (!loader) {
        eg::log_error(node.get_name() + ": no resource loader to load " + path);
        return nullptr;
    }
    return loader->load_as<T>(path);
}

}  // namespace game
