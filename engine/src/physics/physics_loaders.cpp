/*
 * Builds Shape2D resources from JSON. The ".shape" loader reads and parses the text, then
 * shape_from_variant() creates the named class through ClassDB and sets its properties by name. A
 * failure at any of these stages is logged with the resource path and gives a null Ref, so a
 * half-filled shape does not reach the caller.
 */
#include "engine/physics/physics_loaders.hpp"

#include "engine/core/class_db.hpp"
#include "engine/core/file_reader.hpp"
#include "engine/core/log.hpp"
#include "engine/json/json_reader.hpp"
#include "engine/scene/resource_loader.hpp"

namespace eg {

Ref<Shape2D> shape_from_variant(const Variant& data, const std::string& path) {
    auto fail = [&](const std::string& why) -> Ref<Shape2D> {
        log_error("Cannot read shape '" + path + "': " + why);
        return nullptr;
    };
    if (data.type() != Variant::Type::Dictionary) return fail("not a JSON object");
    const Dictionary& d = data.as_dictionary();
    const std::string type = d.get("type").as_string();
    const ClassInfo* info = ClassDB::singleton().find(type);
    // The is_a test has to come before the static_cast below, since the type name comes from the
    // data and could name a class that is not a shape.
    if (!info || !info->is_a("Shape2D") || !info->factory) return fail("\"" + type + "\" is not a shape type");
    std::unique_ptr<Object> made = info->factory();
    // The Ref takes over the object that the unique_ptr releases, so later failure returns free
    // it.
    Ref<Shape2D> shape(static_cast<Shape2D*>(made.release()));
    const Variant& props = d.get("properties");
    if (!props.is_nil()) {
        if (props.type() != Variant::Type::Dictionary) return fail("\"properties\" is not an object");
        for (const auto& [key, value] : props.as_dictionary()) {
            const std::string name = key.as_string();
            if (!shape->has_property(name)) return fail(type + " has no property '" + name + "'");
            const bool is_pair = value.type() == Variant::Type::Array && value.as_array().size() == 2;
            // The property's current value tells which kind it expects. JSON has no vector type,
            // so "size": [32, 16] is turned into Vector2(32, 16), while a non-vector property such
            // as "radius" must get a number.
            const bool wants_vector = shape->get(name).type() == Variant::Type::Vector2;
            const Variant v = wants_vector && is_pair ? Variant(value.as_vector2()) : value;
            // The kind tests come first, so set() is not tried with a value already known to be
            // wrong.
            if ((wants_vector && !is_pair) || (!wants_vector && !value.is_number()) || !shape->set(name, v))
                return fail("property '" + name + "' has a value of the wrong kind");
        }
    }
    shape->set_path(path);
    return shape;
}

void register_physics_loaders(ResourceLoader& loader) {
    loader.add_loader(".shape", [](const std::string& path, const std::string& full_path) -> Ref<Resource> {
        Result<std::string> text = read_whole_file(full_path, FileKind::TEXT);
        if (!text) {
            log_error("Cannot open '" + path + "': " + text.reason());
            return nullptr;
        }
        std::string error;
        std::optional<Variant> data = json::parse(*text, &error);
        if (!data) {
            log_error("Cannot read shape '" + path + "': " + error);
            return nullptr;
        }
        return shape_from_variant(*data, path);
    });
}

}  // namespace eg
