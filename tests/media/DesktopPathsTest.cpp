// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <map>

#include "platform/desktop/DesktopPaths.h"
#include "tests/media/MediaTestSupport.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using Env = std::map<std::string, std::string>;

// Turns a map into an environment lookup, so results do not depend on the variables of the machine
// running the tests. The lambda owns the map and can outlive this call. A missing name gives
// nullopt, which stays distinct from a variable set to an empty string.
DesktopPaths::GetEnv Fake(Env env) {
    return [env = std::move(env)](std::string_view name) -> std::optional<std::string> {
        auto it = env.find(std::string(name));
        if (it == env.end()) return std::nullopt;
        return it->second;
    };
}

// XDG_DATA_HOME is used only when it holds an absolute path. Unset, empty or relative, it gives
// way to .local/share under HOME. The game folder is then appended, as in /data/spotfive.
TEST(DesktopPaths, DataFolders) {
    struct Case {
        Env env;
        fs::path dataHome;
    };
    const Case cases[] = {
        {{{"HOME", "/home/ana"}}, "/home/ana/.local/share"},
        {{{"HOME", "/home/ana"}, {"XDG_DATA_HOME", "/data"}}, "/data"},
        {{{"HOME", "/home/ana"}, {"XDG_DATA_HOME", ""}}, "/home/ana/.local/share"},
        {{{"HOME", "/home/ana"}, {"XDG_DATA_HOME", "relative/dir"}}, "/home/ana/.local/share"},
    };
    for (const Case& c : cases) {
        DesktopPaths paths(Fake(c.env));
        EXPECT_EQ(paths.DataHome(), c.dataHome);
        EXPECT_EQ(paths.GameDataDir(), c.dataHome / "spotfive");
    }
}

// An empty variable counts as unset, so an empty LC_ALL lets LANG through. The value comes back
// unchanged, with any ".UTF-8" suffix, and is empty when none of the three is set.
TEST(DesktopPaths, LocaleTakesTheFirstOfLcAllLcMessagesLang) {
    struct Case {
        Env env;
        std::string locale;
    };
    const Case cases[] = {
        {{}, ""},
        {{{"LANG", "ru_RU.UTF-8"}}, "ru_RU.UTF-8"},
        {{{"LANG", "ru_RU.UTF-8"}, {"LC_MESSAGES", "es_ES.UTF-8"}}, "es_ES.UTF-8"},
        {{{"LANG", "ru_RU"}, {"LC_MESSAGES", "es_ES"}, {"LC_ALL", "de_DE"}}, "de_DE"},
        {{{"LANG", "pt_BR"}, {"LC_ALL", ""}}, "pt_BR"},
    };
    for (const Case& c : cases) EXPECT_EQ(DesktopPaths(Fake(c.env)).Locale(), c.locale);
}

TEST(DesktopPaths, PicturesFolderFromUserDirs) {
    mediatest::TempDir config;
    const Env base{{"HOME", "/home/ana"}, {"XDG_CONFIG_HOME", config.Path().string()}};
    struct Case {
        const char* file;  // nullptr: no user-dirs.dirs
        fs::path pictures;
    };
    // A value is accepted only in quotes and only if it starts with "$HOME/" or is absolute;
    // otherwise the result is Pictures under HOME. "$HOMEWORK/x" fails because a slash must follow
    // HOME. Accepted values lose a trailing slash, and escaped quotes are unescaped.
    const Case cases[] = {
        {nullptr, "/home/ana/Pictures"},
        {"XDG_PICTURES_DIR=\"$HOME/Bilder\"\n", "/home/ana/Bilder"},
        {"# comment\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n  XDG_PICTURES_DIR=\"/srv/photos/\"\n",
         "/srv/photos"},
        {"XDG_PICTURES_DIR=\"$HOME/My \\\"Pics\\\"\"\n", "/home/ana/My \"Pics\""},
        {"XDG_PICTURES_DIR=\"$HOME/\"\n", "/home/ana/Pictures"},    // disabled
        {"XDG_PICTURES_DIR=\"relative\"\n", "/home/ana/Pictures"},  // not allowed
        {"XDG_PICTURES_DIR=\"$HOMEWORK/x\"\n", "/home/ana/Pictures"},
        {"XDG_PICTURES_DIR=unquoted\n", "/home/ana/Pictures"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file ? c.file : "(none)");
        // Clears the previous case's file so that it cannot answer for this one. Removing a file
        // that does not exist is not an error here.
        fs::remove(config.Path() / "user-dirs.dirs");
        if (c.file) mediatest::WriteFile(config.Path() / "user-dirs.dirs", c.file);
        EXPECT_EQ(DesktopPaths(Fake(base)).PicturesDir(), c.pictures);
    }
    // Without XDG_CONFIG_HOME the file is looked for in ~/.config.
    mediatest::TempDir home;
    fs::create_directories(home.Path() / ".config");
    mediatest::WriteFile(home.Path() / ".config" / "user-dirs.dirs",
                         "XDG_PICTURES_DIR=\"$HOME/Fotos\"\n");
    // Fotos is never created: the folder is worked out from the text of the file and need not
    // exist.
    EXPECT_EQ(DesktopPaths(Fake({{"HOME", home.Path().string()}})).PicturesDir(),
              home.Path() / "Fotos");
}

// Reads the real environment, so it checks only what holds on every machine: the home path is
// absolute and the game folder's name is fixed.
TEST(DesktopPaths, TheSystemEnvironmentAlwaysKnowsAHome) {
    auto home = DesktopPaths::SystemEnv("HOME");
    ASSERT_TRUE(home.has_value());
    EXPECT_TRUE(fs::path(*home).is_absolute());
    EXPECT_EQ(DesktopPaths().GameDataDir().filename(), "spotfive");
}

}  // namespace
}  // namespace engine
