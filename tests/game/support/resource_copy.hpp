// A private copy of the packaged resources for tests that damage or remove one file. Only the
// folders on the way to a changed file are real folders (their files copied); every other
// folder is a symbolic link to the packaged one, so a copy costs a few small files. The copy
// is removed with the object.
#pragma once

#include <filesystem>
#include <string>

namespace game::testing {

class ResourceCopy {
public:
    // A copy of the resources under `source` (default: the packaged ones of this build).
    explicit ResourceCopy(std::string source = EG_RES_DIR);
    ~ResourceCopy();
    ResourceCopy(const ResourceCopy&) = delete;
    ResourceCopy& operator=(const ResourceCopy&) = delete;

    // The copy's root, to hand to a run as its resource folder.
    std::string root() const { return root_.string(); }
    // Replaces (or adds) the file at packaged `path` ("Scenes/.../Popup_Modal.scene") by `content`.
    void write(const std::string& path, const std::string& content);
    // Removes the file at packaged `path`; nothing when it is not there.
    void remove(const std::string& path);

private:
    std::filesystem::path source_;
    std::filesystem::path root_;
    // Makes the folder `relative` (and each above it) a real folder of the copy.
    void own_folder(const std::filesystem::path& relative);
    // Fills the real folder `relative` with links to the source's folders and copies of its files.
    void fill_folder(const std::filesystem::path& relative);
};

}  // namespace game::testing
