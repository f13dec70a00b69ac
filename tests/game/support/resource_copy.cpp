/*
 * Builds a temporary mirror of a resource folder and makes parts of it real just before they
 * change. Writing and removing both first replace the links on the way to the file, so the change
 * lands in the mirror and not, through a link, in the source.
 */
#include "resource_copy.hpp"

#include <unistd.h>

#include <atomic>
#include <fstream>

namespace game::testing {

namespace fs = std::filesystem;

ResourceCopy::ResourceCopy(std::string source) : source_(std::move(source)) {
    static std::atomic<int> counter{0};
    root_ = fs::temp_directory_path() / ("eg_res_copy_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
    // Process ids come round again, and copy_file fails on a file that already exists, so
    // leftovers under this name go first.
    fs::remove_all(root_);
    fs::create_directories(root_);
    fill_folder({});
}

ResourceCopy::~ResourceCopy() {
    std::error_code ec;
    fs::remove_all(root_, ec);  // removes the links, never what they point to
}

void ResourceCopy::fill_folder(const fs::path& relative) {
    for (const fs::directory_entry& entry : fs::directory_iterator(source_ / relative)) {
        const fs::path target = root_ / relative / entry.path().filename();
        if (entry.is_directory()) fs::create_directory_symlink(entry.path(), target);
        else fs::copy_file(entry.path(), target);
    }
}

void ResourceCopy::own_folder(const fs::path& relative) {
    fs::path walked;
    for (const fs::path& part : relative) {
        walked /= part;
        const fs::path here = root_ / walked;
        if (fs::is_symlink(here)) {
            // Removes the link alone. Refilling makes the subfolders links again: for
            // "Scenes/App", Scenes becomes real with App as a link, which the next round replaces.
            fs::remove(here);
            fs::create_directory(here);
            fill_folder(walked);
        } else if (!fs::exists(here)) {
            fs::create_directory(here);
        }
    }
}

void ResourceCopy::write(const std::string& path, const std::string& content) {
    const fs::path relative(path);
    own_folder(relative.parent_path());
    std::ofstream(root_ / relative, std::ios::binary | std::ios::trunc) << content;
}

void ResourceCopy::remove(const std::string& path) {
    const fs::path relative(path);
    own_folder(relative.parent_path());
    std::error_code ec;
    fs::remove(root_ / relative, ec);
}

}  // namespace game::testing
