// The class registry: factories, parents, and properties read and written through Variant.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/core_classes.hpp"
#include "engine/core/timer.hpp"
#include "test_nodes.hpp"

namespace eg_test {
namespace {

using eg::Variant;

// Checks the class registry from two sides: values written and read by property name, and classes
// looked up, created and cast by type. A table of property cases runs on a fresh node each time,
// pairing the written value with whether it is accepted and what is read back. The later tests
// compare the registry's own cast with dynamic_cast and inspect parents, defaults and read-only
// properties.
struct PropertyCase {
    const char* property;
    Variant written;
    bool accepted;
    Variant read_back;  // the value after the write (unchanged when refused)
};

class RegistryProperties : public ::testing::TestWithParam<PropertyCase> {};

// The node is new for each case, so after a refused write the value read back is the default, such
// as 0 for "count" or "none" for "label". This shows that a refusal leaves the property untouched.
TEST_P(RegistryProperties, ConvertOrRefuse) {
    const PropertyCase& c = GetParam();
    RecordingNode node;
    EXPECT_EQ(node.set(c.property, c.written), c.accepted) << c.property << " <- " << c.written.to_string();
    EXPECT_EQ(node.get(c.property), c.read_back) << c.property << " = " << node.get(c.property).to_string();
}

// Conversion follows the target's type: 2.9 becomes 2 in an integer, losing its fraction, and
// arrays of numbers fill vectors, colours and rectangles in order. A string is accepted as a
// colour but not as a number or a vector. An unknown property refuses the write and reads back as
// an empty Variant.
INSTANTIATE_TEST_SUITE_P(Table, RegistryProperties, ::testing::Values(
    PropertyCase{"count", Variant(5), true, Variant(5)},
    PropertyCase{"count", Variant(2.9), true, Variant(2)},               // numbers convert
    PropertyCase{"count", Variant("7"), false, Variant(0)},              // text does not
    PropertyCase{"speed", Variant(3), true, Variant(3.0)},
    PropertyCase{"label", Variant("hi"), true, Variant("hi")},
    PropertyCase{"label", Variant(1), false, Variant("none")},
    PropertyCase{"active", Variant(false), true, Variant(false)},
    PropertyCase{"active", Variant(0), true, Variant(false)},
    PropertyCase{"offset", Variant(eg::Vector2(1, 2)), true, Variant(eg::Vector2(1, 2))},
    PropertyCase{"offset", Variant(eg::Array{Variant(3), Variant(4.5)}), true, Variant(eg::Vector2(3, 4.5f))},
    PropertyCase{"offset", Variant(eg::Vector2i(6, 7)), true, Variant(eg::Vector2(6, 7))},
    PropertyCase{"offset", Variant("(1, 2)"), false, Variant(eg::Vector2())},
    PropertyCase{"tint", Variant("#ff0000"), true, Variant(eg::Color(1, 0, 0, 1))},
    PropertyCase{"tint", Variant(eg::Array{Variant(0), Variant(1), Variant(0), Variant(0.5)}), true,
                 Variant(eg::Color(0, 1, 0, 0.5f))},
    PropertyCase{"area", Variant(eg::Array{Variant(1), Variant(2), Variant(3), Variant(4)}), true,
                 Variant(eg::Rect2(1, 2, 3, 4))},
    PropertyCase{"process_mode", Variant(3), true, Variant(3)},
    PropertyCase{"no_such", Variant(1), false, Variant()}));

// Derives from a registered class without registering itself: it answers as its parent.
class UnregisteredNode : public RecordingNode {};

// Every object is cast to a base, a test class and a built-in class, and dynamic_cast serves as
// the reference. Both must give the same pointer, or null where the type does not fit.
TEST(Registry, ObjectCastAgreesWithDynamicCast) {
    eg::Node plain;
    RecordingNode recording;
    UnregisteredNode unregistered;
    eg::Timer timer;
    // The list covers the plain base, a registered class, a class derived from it without
    // registration, an unrelated sibling and a null pointer, which must cast to null.
    const std::vector<eg::Object*> objects = {&plain, &recording, &unregistered, &timer, nullptr};
    for (eg::Object* o : objects) {
        EXPECT_EQ(eg::object_cast<eg::Node>(o), dynamic_cast<eg::Node*>(o));
        EXPECT_EQ(eg::object_cast<RecordingNode>(o), dynamic_cast<RecordingNode*>(o));
        EXPECT_EQ(eg::object_cast<eg::Timer>(o), dynamic_cast<eg::Timer*>(o));
        // The same cast has to work through a pointer to const, without giving write access.
        const eg::Object* read_only = o;
        EXPECT_EQ(eg::object_cast<const RecordingNode>(read_only), dynamic_cast<const RecordingNode*>(read_only));
    }
}

TEST(Registry, FindsClassesParentsAndDefaults) {
    // The registry is one shared object for the whole process, so the classes registered here stay
    // registered for tests that run later.
    eg::ClassDB& db = eg::ClassDB::singleton();
    eg::register_core_classes(db);
    db.register_class<RecordingNode>();
    const eg::ClassInfo* info = db.find("RecordingNode");
    ASSERT_NE(info, nullptr);
    EXPECT_TRUE(info->is_a("Node"));
    EXPECT_TRUE(info->is_a("Object"));
    EXPECT_FALSE(info->is_a("Timer"));
    EXPECT_EQ(db.find("NoSuchClass"), nullptr);
    // An unknown name gives null and not an exception, so callers have to check the result before
    // using it.
    EXPECT_EQ(db.instantiate("NoSuchClass"), nullptr);
    std::unique_ptr<eg::Object> made = db.instantiate("Timer");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->get_class(), "Timer");
    EXPECT_TRUE(made->is_class("Node"));

    // The defaults include inherited properties: "speed" and "label" stand beside "process_mode",
    // which a plain parent class brings in.
    const eg::Dictionary& defaults = info->defaults();
    EXPECT_EQ(defaults.get("speed"), Variant(1.5));
    EXPECT_EQ(defaults.get("label"), Variant("none"));
    EXPECT_EQ(defaults.get("process_mode"), Variant(0));
    // Parent properties come first.
    std::vector<const eg::PropertyInfo*> all = info->all_properties();
    // Must stop the test here if the list is empty, since front() would then be undefined.
    ASSERT_FALSE(all.empty());
    EXPECT_EQ(all.front()->name, "process_mode");
    // Read-only properties are neither stored nor writable.
    const eg::PropertyInfo* time_left = db.find("Timer")->find_property("time_left");
    ASSERT_NE(time_left, nullptr);
    EXPECT_FALSE(time_left->stored);
    // The write is refused by returning false, in the same way as for an unknown property or an
    // unsuitable value.
    EXPECT_FALSE(made->set("time_left", Variant(3.0)));
}

}  // namespace
}  // namespace eg_test
