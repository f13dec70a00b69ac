// Where this user's saved files live. The app owns one and hands it to the services that save;
// tests point it at a temporary directory so that a real one is never touched.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/error.hpp"

namespace eg {

class UserDataDir {
public:
    // The platform's folder for `app_name` (e.g. "element-garden"):
    // $XDG_DATA_HOME/<app_name>/, else $HOME/.local/share/<app_name>/. Creates nothing.
    explicit UserDataDir(std::string_view app_name);

    // The platform rule on given environment values (either may be null or empty); an
    // XDG_DATA_HOME that is not absolute is ignored, as the XDG rules say. Falls back to the
    // account's home directory, then to the current directory.
    static std::string platform_path(std::string_view app_name, const char* xdg_data_home, const char* home);

    // The absolute path, always ending with "/".
    const std::string& get_path() const { return path_; }
    // Moves the folder (the --user-dir option): a relative path is taken from the current
    // directory; a "/" is added when missing. An empty path leaves it unchanged.
    void set_path(std::string_view path);
    // The path of `relative` inside the folder: get_path() followed by `relative`, no "/" added.
    std::string file_path(std::string_view relative) const;
    // Creates the folder when it is missing; see make_dir_recursive for the codes.
    Error make_exist() const;

private:
    std::string path_;
};

}  // namespace eg
