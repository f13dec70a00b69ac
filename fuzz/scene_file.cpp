// Fuzzes the scene-file reader with any bytes, against the engine's own node classes: what it
// accepts must instance into a tree, and the text it writes back must read again. Resources
// and sub-scenes come from an empty folder, so every path in the input resolves to nothing.
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/app/engine_runtime.hpp"
#include "engine/core/class_db.hpp"
#include "engine/core/log.hpp"
#include "engine/scene/packed_scene.hpp"
#include "engine/scene/resource_loader.hpp"

namespace {

// An empty resource root of this process, removed again at exit.
class EmptyFolder {
public:
    EmptyFolder() {
        const char* tmp = std::getenv("TMPDIR");
        path_ = std::string(tmp && tmp[0] ? tmp : "/tmp") + "/eg-fuzz-scene-XXXXXX";
        if (!::mkdtemp(path_.data())) __builtin_trap();
    }
    ~EmptyFolder() { ::rmdir(path_.c_str()); }
    EmptyFolder(const EmptyFolder&) = delete;
    EmptyFolder& operator=(const EmptyFolder&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// What every run shares: the registered classes, the empty folder and a quiet log (set
// EG_FUZZ_LOG=1 to see why an input was refused).
struct Setup {
    EmptyFolder folder;
    eg::ScopedLogSink quiet{[](eg::LogLevel, std::string_view) {}, std::getenv("EG_FUZZ_LOG") != nullptr};
    Setup() { eg::register_engine_types(eg::ClassDB::singleton()); }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Setup setup;
    // A loader per run, so that nothing one input caches is seen by the next.
    eg::ResourceLoader loader(setup.folder.path());
    std::string text(reinterpret_cast<const char*>(data), size);
    eg::Ref<eg::PackedScene> scene = eg::PackedScene::from_text(text, "fuzz.scene", loader);
    if (!scene) return 0;
    std::unique_ptr<eg::Node> root = scene->instantiate();
    if (!root) __builtin_trap();  // a scene that read has a root to instance
    (void)scene->node_count();
    if (!eg::PackedScene::from_text(scene->to_text(), "fuzz_again.scene", loader)) __builtin_trap();
    return 0;
}
