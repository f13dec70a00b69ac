/*
 * Registers the properties, methods and signal of RecordingNode under names, which is what lets
 * the tests connect and call by string.
 */
#include "test_nodes.hpp"

namespace eg_test {

EG_REGISTER_CLASS(RecordingNode) {
    b.property("count", &RecordingNode::get_count, &RecordingNode::set_count);
    b.property("speed", &RecordingNode::get_speed, &RecordingNode::set_speed);
    b.property("label", &RecordingNode::get_label, &RecordingNode::set_label);
    b.property("offset", &RecordingNode::get_offset, &RecordingNode::set_offset);
    b.property("tint", &RecordingNode::get_tint, &RecordingNode::set_tint);
    b.property("active", &RecordingNode::is_active, &RecordingNode::set_active);
    b.property("area", &RecordingNode::get_area, &RecordingNode::set_area);
    b.method("poke", &RecordingNode::poke);
    b.method("poke_with", &RecordingNode::poke_with);
    // Keep this string equal to the one given to the `changed` member in the class.
    b.signal("changed");
}

}  // namespace eg_test
