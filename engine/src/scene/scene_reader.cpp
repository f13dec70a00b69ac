// Reading scene files into PackedScene: checks every type, property and value once, at load,
// so that instancing only copies values. A fault of the file itself fails the whole scene; a
// sub-scene or resource that does not load only leaves out its node or property (one error
// line each), so that one damaged part does not take every screen that holds it down too.
#include <cctype>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <utility>

#include "engine/core/file_reader.hpp"
#include "engine/core/log.hpp"
#include "engine/json/json_reader.hpp"
#include "engine/scene/packed_scene.hpp"
#include "engine/scene/resource_loader.hpp"

namespace eg {
namespace {

using T = Variant::Type;

// Carries the file being read and the first fault found.
struct Reader {
    const std::string& path;
    ResourceLoader& loader;
    std::string fault;
    bool nested_failed = false;  // a sub-scene or resource failed and has said why
    bool left_out = false;       // the value just read is to be left out (its error is logged)

    bool fail(std::string why) {
        if (fault.empty()) fault = std::move(why);
        return false;
    }
};

// True for `n` numbers within `limit`: beyond a float's range a value would turn to infinity,
// which no scene file can hold, and beyond an integer's it has no value at all.
bool all_numbers(const Array& a, size_t n, double limit = FLT_MAX) {
    if (a.size() != n) return false;
    for (const Variant& v : a)
        if (!v.is_number() || !(std::fabs(v.as_float()) <= limit)) return false;
    return true;
}

// True for a number that a 64-bit integer holds.
bool fits_int(const Variant& v) { return v.type() != Variant::Type::Float || std::fabs(v.as_float()) < 0x1p63; }

bool is_hex_colour(const std::string& s) {
    size_t start = !s.empty() && s[0] == '#' ? 1 : 0;
    size_t n = s.size() - start;
    if (n != 6 && n != 8) return false;
    for (size_t i = start; i < s.size(); ++i)
        if (!std::isxdigit(static_cast<unsigned char>(s[i]))) return false;
    return true;
}

// The value of `raw` (as JSON gave it) in the type of `p`; nullopt when it does not fit.
std::optional<Variant> convert(const Variant& raw, const PropertyInfo& p, Reader& r, const std::string& where) {
    auto wrong = [&](const char* expected) -> std::optional<Variant> {
        r.fail(where + ": property '" + p.name + "' expects " + expected + ", not " + raw.to_string());
        return std::nullopt;
    };
    switch (p.type) {
        case T::Nil: return raw;
        case T::Bool:
            if (raw.type() == T::Bool || raw.is_number()) return Variant(raw.as_bool());
            return wrong("true or false");
        case T::Int:
            if ((raw.is_number() && fits_int(raw)) || raw.type() == T::Bool) return Variant(raw.as_int());
            return wrong("a whole number");
        case T::Float:
            if (raw.is_number()) return Variant(raw.as_float());
            return wrong("a number");
        case T::String:
            if (raw.type() == T::String) return raw;
            return wrong("a text");
        case T::Vector2:
            if (all_numbers(raw.as_array(), 2)) return Variant(raw.as_vector2());
            return wrong("[x, y]");
        case T::Vector2i:
            if (all_numbers(raw.as_array(), 2, INT32_MAX)) return Variant(raw.as_vector2i());
            return wrong("[x, y]");
        case T::Color:
            if (all_numbers(raw.as_array(), 3) || all_numbers(raw.as_array(), 4) ||
                (raw.type() == T::String && is_hex_colour(raw.as_string())))
                return Variant(raw.as_color());
            return wrong("[r, g, b, a] or \"#rrggbb\"");
        case T::Rect2:
            if (all_numbers(raw.as_array(), 4)) return Variant(raw.as_rect2());
            return wrong("[x, y, w, h]");
        case T::Array:
            if (raw.type() == T::Array) return raw;
            return wrong("an array");
        case T::Dictionary:
            if (raw.type() == T::Dictionary) return raw;
            return wrong("an object");
        case T::Resource: {
            if (raw.is_nil()) return Variant();
            if (raw.type() != T::String) return wrong("a resource path");
            Ref<Resource> res = r.loader.load(raw.as_string());
            if (!res) {
                // The loader has said why; the property keeps the node's own default.
                log_error("Scene '" + r.path + "': " + where + ": property '" + p.name + "': resource '" + raw.as_string() +
                          "' did not load; the property keeps its default.");
                r.left_out = true;
                return Variant();
            }
            if (!p.resource_class.empty() && !res->is_class(p.resource_class))
                return wrong(("a " + p.resource_class).c_str());
            return Variant(res);
        }
        default: return wrong("a value that scene files can hold");
    }
}

// Reads one node and its children into `out`; false on a fault of the file. Sets r.left_out
// when the node is an instance whose scene did not load (and is not the root).
bool read_node(const Variant& raw, SceneNodeData& out, Reader& r, const std::string& where, bool is_root);

bool read_properties(const Dictionary& props, const ClassInfo& info, SceneNodeData& out, Reader& r, const std::string& where) {
    for (const auto& [key, value] : props) {
        const std::string& name = key.as_string();
        const PropertyInfo* p = info.find_property(name);
        if (!p || !p->setter) return r.fail(where + ": " + info.name + " has no property '" + name + "'");
        std::optional<Variant> v = convert(value, *p, r, where);
        if (!v) return false;
        if (std::exchange(r.left_out, false)) continue;
        out.properties.set(name, std::move(*v));
    }
    return true;
}

bool read_node(const Variant& raw, SceneNodeData& out, Reader& r, const std::string& where, bool is_root) {
    if (raw.type() != T::Dictionary) return r.fail(where + ": a node must be an object");
    const Dictionary& d = raw.as_dictionary();
    out.name = d.get("name").as_string();
    std::string here = where + (out.name.empty() ? "" : "/" + out.name);
    const Variant& type = d.get("type");
    const Variant& instance = d.get("instance");
    if (!type.is_nil() && !instance.is_nil()) return r.fail(here + ": a node has a \"type\" or an \"instance\", not both");
    const ClassInfo* info = nullptr;
    if (!instance.is_nil()) {
        if (instance.type() != T::String || instance.as_string().empty())
            return r.fail(here + ": \"instance\" must be a scene path");
        out.instance = instance.as_string();
        out.instance_scene = r.loader.load_as<PackedScene>(out.instance);
        if (!out.instance_scene) {
            if (!is_root) {
                // The loader has said why; the rest of this scene still loads.
                log_error("Scene '" + r.path + "': " + here + ": instance '" + out.instance +
                          "' did not load; the node is left out.");
                r.left_out = true;
                return true;
            }
            r.nested_failed = true;
            return r.fail(here + ": instance '" + out.instance + "' did not load");
        }
        info = out.instance_scene->root_class();
        if (out.name.empty()) out.name = out.instance_scene->get_root_data().name;
    } else {
        if (type.type() != T::String) return r.fail(here + ": a node needs a \"type\" or an \"instance\"");
        out.type = type.as_string();
        info = ClassDB::singleton().find(out.type);
        if (!info) return r.fail(here + ": unknown type '" + out.type + "'");
        if (!info->factory || !info->is_a("Node")) return r.fail(here + ": type '" + out.type + "' is not a node type");
        if (out.name.empty()) out.name = out.type;
    }
    if (!info) return r.fail(here + ": the instanced scene has no root");
    if (d.has("parent")) {
        if (is_root) return r.fail(here + ": the root cannot have a \"parent\"");
        out.parent = d.get("parent").as_string();
    }
    const Variant& props = d.get("properties");
    if (!props.is_nil() && props.type() != T::Dictionary) return r.fail(here + ": \"properties\" must be an object");
    if (!read_properties(props.as_dictionary(), *info, out, r, here)) return false;
    const Variant& groups = d.get("groups");
    if (!groups.is_nil() && groups.type() != T::Array) return r.fail(here + ": \"groups\" must be an array of texts");
    for (const Variant& g : groups.as_array()) {
        if (g.type() != T::String) return r.fail(here + ": \"groups\" must be an array of texts");
        out.groups.push_back(g.as_string());
    }
    const Variant& children = d.get("children");
    if (!children.is_nil() && children.type() != T::Array) return r.fail(here + ": \"children\" must be an array");
    out.children.reserve(children.as_array().size());
    for (const Variant& c : children.as_array()) {
        out.children.emplace_back();
        if (!read_node(c, out.children.back(), r, here, false)) return false;
        if (std::exchange(r.left_out, false)) out.children.pop_back();
    }
    return true;
}

bool read_connections(const Variant& raw, std::vector<SceneConnection>& out, Reader& r) {
    if (raw.is_nil()) return true;
    if (raw.type() != T::Array) return r.fail("\"connections\" must be an array");
    for (const Variant& c : raw.as_array()) {
        const Dictionary& d = c.as_dictionary();
        SceneConnection conn{d.get("from").as_string(), d.get("signal").as_string(), d.get("to").as_string(),
                             d.get("method").as_string(), static_cast<uint32_t>(d.get("flags").as_int())};
        if (conn.from.empty() || conn.signal.empty() || conn.to.empty() || conn.method.empty())
            return r.fail("a connection needs \"from\", \"signal\", \"to\" and \"method\"");
        out.push_back(std::move(conn));
    }
    return true;
}

}  // namespace

Ref<PackedScene> PackedScene::load_file(const std::string& path, const std::string& full_path, ResourceLoader& loader) {
    Result<std::string> text = read_whole_file(full_path, FileKind::TEXT);
    if (!text) {
        log_error("Scene '" + path + "': cannot open '" + full_path + "': " + text.reason() + ".");
        return nullptr;
    }
    return from_text(*text, path, loader);
}

Ref<PackedScene> PackedScene::from_text(const std::string& text, const std::string& path, ResourceLoader& loader) {
    std::string error;
    std::optional<Variant> parsed = json::parse(text, &error);
    if (!parsed) {
        log_error("Scene '" + path + "': not JSON (" + error + ").");
        return nullptr;
    }
    return from_variant(*parsed, path, loader);
}

Ref<PackedScene> PackedScene::from_variant(const Variant& scene, const std::string& path, ResourceLoader& loader) {
    Reader r{path, loader, {}, false};
    auto out = std::make_shared<PackedScene>();
    out->set_path(path);
    bool ok = scene.type() == T::Dictionary ? true : r.fail("a scene file holds an object with a \"root\"");
    if (ok && !scene.as_dictionary().has("root")) ok = r.fail("a scene file holds an object with a \"root\"");
    if (ok) ok = read_node(scene.as_dictionary().get("root"), out->root_, r, "root", true);
    if (ok) ok = read_connections(scene.as_dictionary().get("connections"), out->connections_, r);
    if (!ok) {
        // A sub-scene or resource that failed has logged its own line, naming this file.
        if (!r.nested_failed) log_error("Scene '" + path + "': " + r.fault + ".");
        return nullptr;
    }
    out->empty_ = false;
    return out;
}

}  // namespace eg
