// Node and resource types for the scene tests, registered once per test binary.
#pragma once

#include <string>

#include "engine/core/class_db.hpp"
#include "engine/core/node.hpp"
#include "engine/scene/resource_loader.hpp"

namespace eg_test {

// A text file loaded as a resource (".txt").
class TextResource : public eg::Resource {
    EG_CLASS(TextResource, eg::Resource)
public:
    std::string text;
};

// A node with properties of every kind a scene file holds.
class SceneTestNode : public eg::Node {
    EG_CLASS(SceneTestNode, eg::Node)
public:
    eg::Vector2 get_position() const { return position_; }
    void set_position(eg::Vector2 v) { position_ = v; }
    eg::Color get_tint() const { return tint_; }
    void set_tint(eg::Color v) { tint_ = v; }
    eg::Rect2 get_area() const { return area_; }
    void set_area(eg::Rect2 v) { area_ = v; }
    const std::string& get_label() const { return label_; }
    void set_label(const std::string& v) { label_ = v; }
    int get_count() const { return count_; }
    void set_count(int v) { count_ = v; }
    eg::Ref<TextResource> get_icon() const { return icon_; }
    void set_icon(eg::Ref<TextResource> v) { icon_ = std::move(v); }
    void count_up() { ++count_; }

    eg::Signal<> poked{this, "poked"};

private:
    eg::Vector2 position_;
    eg::Color tint_;
    eg::Rect2 area_;
    std::string label_;
    int count_ = 0;
    eg::Ref<TextResource> icon_;
};

// Registers the test types and returns a loader over the scene fixtures with ".txt" support.
std::unique_ptr<eg::ResourceLoader> make_fixture_loader();

}  // namespace eg_test
