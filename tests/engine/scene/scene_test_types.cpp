/*
 * Makes the test classes known to the class database and gives scene tests a loader over the
 * fixture folder. The registration bodies tie names to accessors; make_fixture_loader runs the
 * registrations before it builds the loader.
 */
#include "scene_test_types.hpp"

#include <fstream>
#include <sstream>

#include "engine/core/core_classes.hpp"

namespace eg_test {

// Registers no properties: the text is filled in directly by the ".txt" loader below.
EG_REGISTER_CLASS(TextResource) {}

EG_REGISTER_CLASS(SceneTestNode) {
    b.property("position", &SceneTestNode::get_position, &SceneTestNode::set_position);
    b.property("tint", &SceneTestNode::get_tint, &SceneTestNode::set_tint);
    b.property("area", &SceneTestNode::get_area, &SceneTestNode::set_area);
    b.property("label", &SceneTestNode::get_label, &SceneTestNode::set_label);
    b.property("count", &SceneTestNode::get_count, &SceneTestNode::set_count);
    b.property("icon", &SceneTestNode::get_icon, &SceneTestNode::set_icon);
    b.method("count_up", &SceneTestNode::count_up);
    b.signal("poked");
}

std::unique_ptr<eg::ResourceLoader> make_fixture_loader() {
    eg::ClassDB& db = eg::ClassDB::singleton();
    eg::register_core_classes(db);
    db.register_class<SceneTestNode>();
    db.register_class<TextResource>();
    auto loader = std::make_unique<eg::ResourceLoader>(std::string(EG_FIXTURES_DIR) + "/scene/");
    // The function captures nothing, so it can outlive this call. It opens the file by the second
    // path and ignores the first.
    loader->add_loader(".txt", [](const std::string&, const std::string& full) -> eg::Ref<eg::Resource> {
        std::ifstream in(full);
        std::ostringstream s;
        s << in.rdbuf();
        auto r = std::make_shared<TextResource>();
        r->text = s.str();
        return r;
    });
    return loader;
}

}  // namespace eg_test
