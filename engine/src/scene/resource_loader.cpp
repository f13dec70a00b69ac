/*
 * Turns resource paths into shared objects: the cache is asked first, and on a miss a loader
 * chosen by file extension reads the file. Loaders may call load() again for what they need, and
 * the stack in loading_ lets such nested calls detect cycles and name the resource that asked. A
 * missing file or a failed loader can be replaced by a registered fallback, which is then cached
 * like a loaded resource. Web builds ask the page about files still downloading, other builds ask
 * optional callbacks.
 */
#include "engine/scene/resource_loader.hpp"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "engine/core/log.hpp"
#include "engine/scene/packed_scene.hpp"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// The page's shell keeps the list of the files it downloads on demand.
EM_JS(void, eg_fetch_folder, (const char* folder), {
    if (Module["egFetchFolder"]) Module["egFetchFolder"](UTF8ToString(folder));
});
EM_JS(int, eg_is_on_its_way, (const char* path), {
    return Module["egIsOnItsWay"] && Module["egIsOnItsWay"](UTF8ToString(path)) ? 1 : 0;
});
EM_JS(double, eg_arrivals, (), {
    return Module["egArrivals"] ? Module["egArrivals"]() : 0;
});
#endif

namespace eg {
namespace {

// The extension of the last path element, lower case, with the dot; empty when none.
std::string extension_of(const std::string& path) {
    size_t slash = path.find_last_of('/');
    size_t dot = path.find_last_of('.');
    // A dot before the last slash belongs to a folder: in "ui.v2/menu" the dot is at 2 and the
    // slash at 5, so there is no extension.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
    std::string ext = path.substr(dot);
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext;
}

// False only when nothing is there at all; a folder, a FIFO or a file we may not read is
// there, and its loader names what is wrong with it.
bool anything_at(const std::string& full_path) {
    std::error_code ec;
    const std::filesystem::file_status st = std::filesystem::status(full_path, ec);
    // A missing path can show up as one of these two error codes or as the not_found type, so both
    // are tested. Other errors, such as a denied permission, count as present.
    if (ec) return ec != std::errc::no_such_file_or_directory && ec != std::errc::not_a_directory;
    return st.type() != std::filesystem::file_type::not_found;
}

// Gives a path with and without the scene extension the same cache key.
std::string with_extension(const std::string& path) {
    return extension_of(path).empty() ? path + ResourceLoader::SCENE_EXTENSION : path;
}

}  // namespace

ResourceLoader::ResourceLoader(std::string resource_root) : root_(std::move(resource_root)) {
    while (root_.size() > 1 && root_.back() == '/') root_.pop_back();  // "/" stays the file system's root
    add_loader(SCENE_EXTENSION, [this](const std::string& path, const std::string& full_path) -> Ref<Resource> {
        return PackedScene::load_file(path, full_path, *this);
    });
}

void ResourceLoader::add_loader(const std::string& extension, LoaderFn fn) { loaders_[extension] = std::move(fn); }

void ResourceLoader::set_missing_fallback(const std::string& extension, FallbackFn fn) { fallbacks_[extension] = std::move(fn); }

// Returns null and caches nothing when no fallback is registered or it yields none, so the next
// load of that key tries the file again.
Ref<Resource> ResourceLoader::stand_in(const std::string& key) {
    auto fallback = fallbacks_.find(extension_of(key));
    if (fallback == fallbacks_.end()) return nullptr;
    Ref<Resource> resource = fallback->second(key);
    if (!resource) return nullptr;
    if (resource->get_path().empty()) resource->set_path(key);
    cache_[key] = resource;  // the error line was given once; later loads share the stand-in
    return resource;
}

std::string ResourceLoader::resolve(const std::string& path) const {
    std::string p = with_extension(path);
    if (!p.empty() && p.front() == '/') return p;  // already a filesystem path
    if (root_.empty()) return p;
    // With root "/data", "a/b.png" becomes "/data/a/b.png"; root "/" already ends in the slash and
    // gets no second one.
    return root_ == "/" ? root_ + p : root_ + "/" + p;
}

void ResourceLoader::fetch_ahead(const std::string& folder) const {
#ifdef __EMSCRIPTEN__
    eg_fetch_folder(folder.c_str());
#else
    (void)folder;
#endif
}

bool ResourceLoader::is_on_its_way(const std::string& path) const {
#ifdef __EMSCRIPTEN__
    return !exists(path) && eg_is_on_its_way(path.c_str()) != 0;
#else
    return on_its_way_check_ && on_its_way_check_(path);
#endif
}

uint64_t ResourceLoader::arrivals() const {
#ifdef __EMSCRIPTEN__
    return static_cast<uint64_t>(eg_arrivals());
#else
    return arrivals_check_ ? arrivals_check_() : 0;
#endif
}

bool ResourceLoader::exists(const std::string& path) const {
    std::error_code ec;
    return std::filesystem::is_regular_file(resolve(path), ec);
}

Ref<Resource> ResourceLoader::load(const std::string& path) {
    std::string key = with_extension(path);
    auto cached = cache_.find(key);
    if (cached != cache_.end()) return cached->second;
    std::string needed_by = loading_.empty() ? std::string() : " (needed by '" + loading_.back() + "')";
    // A resource enters the cache only after its loader returns, so a cycle misses the cache and
    // is caught here. If a needs b and b needs a, the chain reads 'a' -> 'b' -> 'a'. No fallback
    // is used.
    if (std::find(loading_.begin(), loading_.end(), key) != loading_.end()) {
        std::string chain;
        for (const std::string& p : loading_) chain += "'" + p + "' -> ";
        log_error("Cannot load '" + key + "': it instances itself in a cycle: " + chain + "'" + key + "'.");
        return nullptr;
    }
    auto loader = loaders_.find(extension_of(key));
    if (loader == loaders_.end()) {
        log_error("Cannot load '" + key + "': no loader for files ending in '" + extension_of(key) + "'" + needed_by + ".");
        return nullptr;
    }
    if (!anything_at(resolve(key))) {
        log_error("Cannot load '" + key + "': file not found at '" + resolve(key) + "'" + needed_by + ".");
        return stand_in(key);
    }
    // The key must be on the stack while the loader runs, because nested loads read it for the
    // cycle check and for "needed by".
    loading_.push_back(key);
    Ref<Resource> resource = loader->second(key, resolve(key));
    loading_.pop_back();
    if (!resource) return stand_in(key);  // the loader has said why
    if (resource->get_path().empty()) resource->set_path(key);
    cache_[key] = resource;
    return resource;
}

void ResourceLoader::cache(const std::string& path, Ref<Resource> resource) {
    if (!resource) return;
    std::string key = with_extension(path);
    if (resource->get_path().empty()) resource->set_path(key);
    cache_[key] = std::move(resource);
}

void ResourceLoader::prune_unused() {
    for (auto it = cache_.begin(); it != cache_.end();) {
        // A count of 1 means that only the cache still holds the resource. A resource held by
        // another cached one has a higher count, so if it is visited before its holder is erased,
        // it stays until the next call.
        if (it->second.use_count() == 1) it = cache_.erase(it);
        else ++it;
    }
}

void ResourceLoader::report_wrong_class(const std::string& path, const char* expected) const {
    log_error("Resource '" + with_extension(path) + "' is not a " + expected + ".");
}

}  // namespace eg
