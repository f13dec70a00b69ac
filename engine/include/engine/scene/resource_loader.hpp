// Loads packaged resources by path, once per path, with one loader per file extension.
// Paths are relative to the packaged resource root ("assets/UI/logo.png"); a path without an
// extension is tried with the scene extension.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/resource.hpp"

namespace eg {

class ResourceLoader {
public:
    // `resource_root`: the folder that holds "assets/", "Scenes/"...; a trailing "/" is optional.
    // Scene files (SCENE_EXTENSION) load as PackedScene from the start.
    explicit ResourceLoader(std::string resource_root);
    ResourceLoader(const ResourceLoader&) = delete;
    ResourceLoader& operator=(const ResourceLoader&) = delete;

    // Reads the file at `full_path` (the filesystem path of packaged `path`) into a resource;
    // returns null on failure (the loader itself logs what went wrong, naming the path).
    using LoaderFn = std::function<Ref<Resource>(const std::string& path, const std::string& full_path)>;
    // Registers `fn` for files ending in `extension` (lower case, with the dot: ".png").
    void add_loader(const std::string& extension, LoaderFn fn);
    // Makes the stand-in shown for packaged `path` when it cannot be loaded.
    using FallbackFn = std::function<Ref<Resource>(const std::string& path)>;
    // Registers `fn` for files ending in `extension` that are missing or whose loader fails:
    // load() still logs its one error line, then returns what `fn` makes and caches it under
    // the path, so later loads share it without another error line. Not used for cycles.
    void set_missing_fallback(const std::string& extension, FallbackFn fn);

    // The resource at `path`, loaded on first use and shared afterwards; null (with one error
    // line naming the path) when the file is missing, has no loader or does not load, or when
    // it needs itself while loading (a cycle of scene instances). A missing or failed file
    // whose extension has a fallback gives the fallback's stand-in instead of null.
    Ref<Resource> load(const std::string& path);
    // As load, cast to T; null (with an error line) when it is of another class.
    template <class T>
    Ref<T> load_as(const std::string& path) {
        Ref<Resource> r = load(path);
        if (!r) return nullptr;
        auto typed = std::dynamic_pointer_cast<T>(r);
        if (!typed) report_wrong_class(path, T::class_static_name());
        return typed;
    }
    // True when the packaged file exists (after supplying the scene extension if needed).
    bool exists(const std::string& path) const;
    // Says that the files in packaged folder `folder` will soon be wanted. In the browser the
    // page then downloads those it has not yet (exists() stays false until they are there);
    // elsewhere every packaged file is always there and this does nothing.
    void fetch_ahead(const std::string& folder) const;
    // True while packaged `path` is not there yet but on its way (the browser downloads some
    // files after the first frame); false everywhere else.
    bool is_on_its_way(const std::string& path) const;
    // Off the browser, `check` answers is_on_its_way in its place (tests of waiting screens).
    void set_on_its_way_check(std::function<bool(const std::string&)> check) { on_its_way_check_ = std::move(check); }
    // How many of the files on their way have since arrived or been given up by the page: a
    // count that only grows, so a file that was neither there nor on its way need be looked
    // for again only once it has changed. 0 everywhere but the browser.
    uint64_t arrivals() const;
    // Off the browser, `count` answers arrivals in its place (tests).
    void set_arrivals_check(std::function<uint64_t()> count) { arrivals_check_ = std::move(count); }
    // The filesystem path of packaged `path`, extension supplied.
    std::string resolve(const std::string& path) const;
    // Puts `resource` in the cache under `path` (for resources made in code and tests).
    void cache(const std::string& path, Ref<Resource> resource);
    // Drops every cached resource that nothing else holds.
    void prune_unused();
    // Number of cached resources, for diagnostics.
    size_t cached_count() const { return cache_.size(); }
    const std::string& root() const { return root_; }

    // The extension scene files carry (their content is JSON text).
    static constexpr const char* SCENE_EXTENSION = ".scene";

private:
    std::string root_;
    std::map<std::string, LoaderFn> loaders_;
    std::map<std::string, FallbackFn> fallbacks_;
    std::map<std::string, Ref<Resource>> cache_;
    std::vector<std::string> loading_;  // paths being loaded, outermost first
    std::function<bool(const std::string&)> on_its_way_check_;
    std::function<uint64_t()> arrivals_check_;
    void report_wrong_class(const std::string& path, const char* expected) const;
    Ref<Resource> stand_in(const std::string& key);
};

}  // namespace eg
