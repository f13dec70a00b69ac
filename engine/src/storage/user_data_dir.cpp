/*
 * Works out the absolute folder for an application's user data and builds file paths inside it.
 * The folder comes from the XDG data variable, else the home directory, else the current
 * directory, and can be replaced later. The stored path ends in a slash after either route, which
 * lets file paths be formed by plain joining.
 */
#include "engine/storage/user_data_dir.hpp"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

#include "engine/storage/directories.hpp"

namespace eg {
namespace {

std::string with_slash(std::string path) {
    if (path.empty() || path.back() != '/') path += '/';
    return path;
}

std::string current_dir() {
    std::vector<char> buf(4096);
    if (::getcwd(buf.data(), buf.size()) == nullptr) return "/";
    return buf.data();
}

std::string account_home() {
    std::vector<char> buf(16384);
    struct passwd entry {};
    struct passwd* found = nullptr;
    // The call can return 0 with no entry found, so both are tested. The result points into `buf`
    // and is copied into the returned string before that goes away.
    if (::getpwuid_r(::getuid(), &entry, buf.data(), buf.size(), &found) == 0 && found && found->pw_dir)
        return found->pw_dir;
    return {};
}

std::string absolute(std::string_view path) {
    if (!path.empty() && path.front() == '/') return std::string(path);
    return with_slash(current_dir()) + std::string(path);
}

}  // namespace

UserDataDir::UserDataDir(std::string_view app_name)
    : path_(platform_path(app_name, std::getenv("XDG_DATA_HOME"), std::getenv("HOME"))) {}

std::string UserDataDir::platform_path(std::string_view app_name, const char* xdg_data_home, const char* home) {
    std::string base;
    // A relative value is ignored as if unset. With app name "game" and home "/home/u", the result
    // is "/home/u/.local/share/game/".
    if (xdg_data_home && xdg_data_home[0] == '/') {
        base = xdg_data_home;
    } else {
        std::string home_dir = home && home[0] ? std::string(home) : account_home();
        base = home_dir.empty() ? current_dir() : with_slash(absolute(home_dir)) + ".local/share";
    }
    return with_slash(with_slash(base) + std::string(app_name));
}

void UserDataDir::set_path(std::string_view path) {
    // Without this, an empty path would resolve to the current directory instead of keeping the
    // present folder.
    if (path.empty()) return;
    path_ = with_slash(absolute(path));
}

std::string UserDataDir::file_path(std::string_view relative) const { return path_ + std::string(relative); }

Error UserDataDir::make_exist() const { return make_dir_recursive(path_); }

}  // namespace eg
