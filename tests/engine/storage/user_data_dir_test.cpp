/*
 * Checks where a player's files are kept. platform_path chooses the default folder from the two
 * base paths it is given, while a UserDataDir object holds one absolute path ending in a slash,
 * which set_path replaces, file_path extends and make_exist creates on disk.
 */
#include "engine/storage/user_data_dir.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/storage/directories.hpp"
#include "temp_dir.hpp"

namespace eg {
namespace {

struct PlatformCase {
    const char* xdg;
    const char* home;
    const char* expected;
};

TEST(UserDataDir, FollowsThePlatformConvention) {
    // An absolute xdg path wins, with or without its closing slash; a null, empty or relative one
    // falls back to .local/share under home.
    const PlatformCase cases[] = {
        {"/x/data", "/home/u", "/x/data/element-garden/"},
        {"/x/data/", "/home/u", "/x/data/element-garden/"},
        {nullptr, "/home/u", "/home/u/.local/share/element-garden/"},
        {"", "/home/u/", "/home/u/.local/share/element-garden/"},
        {"relative/data", "/home/u", "/home/u/.local/share/element-garden/"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UserDataDir::platform_path("element-garden", c.xdg, c.home), c.expected) << (c.xdg ? c.xdg : "null");
}

TEST(UserDataDir, PathIsAbsoluteAndEndsWithSlash) {
    UserDataDir dir("element-garden");
    ASSERT_FALSE(dir.get_path().empty());
    EXPECT_EQ(dir.get_path().front(), '/');
    EXPECT_EQ(dir.get_path().back(), '/');
}

TEST(UserDataDir, SetPathMakesItAbsoluteWithASlash) {
    UserDataDir dir("element-garden");
    dir.set_path("/tmp/eg-user");
    EXPECT_EQ(dir.get_path(), "/tmp/eg-user/");
    dir.set_path("");
    EXPECT_EQ(dir.get_path(), "/tmp/eg-user/") << "an empty path changes nothing";
    char cwd[4096];
    ASSERT_NE(::getcwd(cwd, sizeof cwd), nullptr);
    dir.set_path("run/user");
    // A relative path is resolved against the working directory, so the expected value is built
    // from getcwd.
    EXPECT_EQ(dir.get_path(), std::string(cwd) + "/run/user/");
    EXPECT_EQ(dir.file_path("integrations/da_rode/drive/DA_RODE_Highscores.json"),
              std::string(cwd) + "/run/user/integrations/da_rode/drive/DA_RODE_Highscores.json");
}

TEST(UserDataDir, MakeExistCreatesTheFolder) {
    test::TempDir tmp;
    UserDataDir dir("element-garden");
    // Neither a nor b exists in the fresh directory, so make_exist has to create the parent as
    // well.
    dir.set_path(tmp.file("a/b"));
    EXPECT_EQ(dir.make_exist(), Error::OK);
    EXPECT_TRUE(dir_exists(tmp.file("a/b")));
}

}  // namespace
}  // namespace eg
