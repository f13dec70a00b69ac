/*
 * Tells a ResourceLoader which function reads each file extension of pictures, fonts, sprite
 * frames and tile layouts. Pictures fall back to a placeholder both when the file is missing and
 * when it cannot be loaded, while sprite and JSON files that cannot be read give null. The two
 * JSON-based loaders share read_json() and hand the ResourceLoader on to the resource they build.
 */
#include "engine/render/render_loaders.hpp"

#include "engine/core/file_reader.hpp"
#include "engine/core/log.hpp"
#include "engine/json/json_reader.hpp"
#include "engine/render/font.hpp"
#include "engine/render/sprite_frames.hpp"
#include "engine/render/tile_map.hpp"
#include "engine/scene/resource_loader.hpp"

namespace eg {

namespace {

// The file is opened by `full_path`, while `path` goes along as the second argument; a failed load
// becomes the placeholder.
Ref<Resource> load_picture(const std::string& path, const std::string& full_path) {
    Ref<Texture2D> texture = Texture2D::load_from_file(full_path, path);
    return texture ? texture : Texture2D::create_placeholder();
}

// Logs both an unreadable file and a parse error itself, so callers just return null on nullopt.
std::optional<Variant> read_json(const std::string& path, const std::string& full_path) {
    Result<std::string> text = read_whole_file(full_path, FileKind::TEXT);
    if (!text) {
        log_error("Cannot open '" + path + "': " + text.reason());
        return std::nullopt;
    }
    std::string error;
    std::optional<Variant> data = json::parse(*text, &error);
    if (!data) log_error("Cannot read '" + path + "': " + error);
    return data;
}

}  // namespace

void register_render_loaders(ResourceLoader& loader, Renderer& /*renderer*/) {
    register_render_loaders(loader);
}

void register_render_loaders(ResourceLoader& loader) {
    loader.add_loader(".png", load_picture);
    loader.add_loader(".jpg", load_picture);
    // A picture that is not there shows as the checker, so that the gap is seen, not hidden.
    auto placeholder = [](const std::string&) -> Ref<Resource> { return Texture2D::create_placeholder(); };
    loader.set_missing_fallback(".png", placeholder);
    loader.set_missing_fallback(".jpg", placeholder);
    auto font = [](const std::string&, const std::string& full_path) -> Ref<Resource> { return Font::load_from_file(full_path); };
    loader.add_loader(".ttf", font);
    loader.add_loader(".otf", font);
    // The two functions below keep this address, so the loader must stay where it is for as long
    // as they can be called.
    ResourceLoader* owner = &loader;
    loader.add_loader(".sprites", [owner](const std::string& path, const std::string& full_path) -> Ref<Resource> {
        std::optional<Variant> data = read_json(path, full_path);
        return data ? SpriteFrames::from_variant(*data, *owner, path) : nullptr;
    });
    loader.add_loader(".json", [owner](const std::string& path, const std::string& full_path) -> Ref<Resource> {
        std::optional<Variant> data = read_json(path, full_path);
        if (!data) return nullptr;
        const Dictionary& d = data->as_dictionary();
        // The keys decide the type, and this test comes first: a file with "animations" is read as
        // sprite frames even if it also has "layers" and "atlas".
        if (d.has("animations")) return SpriteFrames::from_variant(*data, *owner, path);
        if (d.has("layers") && d.has("atlas")) return TileLayout::from_variant(*data, *owner, path);
        log_error("Cannot load '" + path + "': neither sprite frames nor a tile layout");
        return nullptr;
    });
}

Ref<Texture2D> load_texture_or_placeholder(ResourceLoader& loader, const std::string& path) {
    Ref<Texture2D> texture = loader.load_as<Texture2D>(path);
    return texture ? texture : Texture2D::create_placeholder();
}

}  // namespace eg
