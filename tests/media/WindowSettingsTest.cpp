// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop's window settings file: what it keeps, what it refuses, and that a save replaces
// the old file whole or not at all.
#include <gtest/gtest.h>

#include <map>

#include "engine/core/Log.h"
#include "platform/desktop/DesktopPaths.h"
#include "platform/desktop/WindowSettings.h"
#include "tests/media/MediaTestSupport.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Runs WindowSettings on real files in a TempDir, and its parser on plain strings. A WindowPlace
// that was saved must come back equal from Load, while a missing, unreadable or oversized file
// gives the default one. Parse keeps the good values and logs a warning with file, line and key
// for a bad one. Position and size are pairs: if one half is missing or bad, the other is dropped
// too.
TEST(WindowSettings, LivesInTheXdgConfigFolder) {
    // Both variables are set, so the test shows that XDG_CONFIG_HOME wins over HOME.
    const std::map<std::string, std::string> env{{"HOME", "/home/ana"},
                                                 {"XDG_CONFIG_HOME", "/cfg"}};
    // The names are looked up in the map and not in the real environment, so the machine's own
    // settings play no part.
    DesktopPaths paths([env](std::string_view name) -> std::optional<std::string> {
        auto it = env.find(std::string(name));
        if (it == env.end()) return std::nullopt;
        return it->second;
    });
    EXPECT_EQ(WindowSettings::DefaultFile(paths), fs::path("/cfg/spotfive/window.conf"));
}

TEST(WindowSettings, SavesAndLoadsThePlaceInAFolderItMakes) {
    mediatest::TempDir dir;
    Log log;
    // Neither of the two folders in the path exists yet; Save has to make both.
    const WindowSettings settings(dir.Path() / "config/spotfive/window.conf", log);
    EXPECT_EQ(settings.Load(), WindowPlace{}) << "a first run: the defaults";
    // A file that is not there is the normal first start and not worth a log line.
    EXPECT_TRUE(log.Entries().empty());

    // The last place has no corner and a size of 0 x 0. The corner must come back unset and not as
    // 0, 0, and the size without a warning, although Parse wants sizes of at least 64.
    const WindowPlace cases[] = {
        {-1200, 40, 540, 960, false, false},  // a screen left of the first
        {10, 20, 600, 1000, true, true},
        {std::nullopt, std::nullopt, 0, 0, false, true},
    };
    // All places go to the same file, so each save also has to replace what the one before it
    // wrote.
    for (const WindowPlace& place : cases) {
        ASSERT_TRUE(settings.Save(place));
        EXPECT_EQ(settings.Load(), place) << mediatest::ReadFile(settings.File()).size();
    }
    EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
    // Nothing but the file itself is left in its folder.
    int files = 0;
    // Saving goes through a temporary file in the same folder, and after three saves no such file
    // may remain.
    for (const auto& entry : fs::directory_iterator(settings.File().parent_path())) {
        EXPECT_EQ(entry.path(), settings.File());
        ++files;
    }
    EXPECT_EQ(files, 1);
}

TEST(WindowSettings, BadValuesAreWarnedAboutByLineAndKeyAndLeftAtTheirDefaults) {
    struct Case {
        const char* text;
        WindowPlace expected;
        const char* warning;  // empty: none
    };
    // The values of a place run x, y, width, height, maximized, full screen, and `{}` for x or y
    // means unset. Comments, blank lines, spaces around key and value, a carriage return and
    // unknown keys pass without a warning. "x=5" with "y=six" warns about y alone, yet x is lost
    // with it.
    const Case cases[] = {
        {"x=5\ny=6\nwidth=500\nheight=900\n", {5, 6, 500, 900, false, false}, ""},
        {"# comment\n\n  width = 500 \r\nheight=900\nfuture_key=7\n", {{}, {}, 500, 900}, ""},
        {"x=5\n", {}, ""},  // half a corner is no corner
        {"width=500\n", {}, ""},
        {"x=5\ny=six\n", {}, "w.conf:2: y 'six' is not a position on the desktop"},
        {"x=5\ny=99999999999\n", {}, "w.conf:2: y '99999999999' is not a position"},
        {"width=20\nheight=900\n", {}, "w.conf:1: width '20' is not a size from 64 to 16384"},
        {"width=500\nheight=1e9\n", {}, "w.conf:2: height '1e9' is not a size"},
        {"width=-500\nheight=900\n", {}, "w.conf:1: width '-500' is not a size"},
        {"full_screen=yes\n", {}, "w.conf:1: full_screen 'yes' is not true or false"},
        {"maximized=1\nfull_screen=0\n", {{}, {}, 0, 0, true, false}, ""},
        {"just some words\n", {}, "w.conf:1: not a key=value line"},
        {"x=5 6\ny=1\n", {}, "w.conf:1: x '5 6' is not a position"},
    };
    for (const Case& c : cases) {
        // A new log for each case, so that a warning from an earlier row cannot satisfy or fail
        // this one.
        Log log;
        // "w.conf" is just the name put into the warnings; the text is passed in and no file is
        // read.
        const WindowPlace place = WindowSettings::Parse(c.text, "w.conf", log);
        EXPECT_EQ(place, c.expected) << c.text;
        // An empty string has the end mark as its first character, so this is false for rows that
        // expect no warning.
        if (*c.warning) {
            EXPECT_TRUE(log.Contains(c.warning)) << c.text;
        } else {
            EXPECT_EQ(log.Count(LogLevel::Warning), 0u) << c.text;
        }
    }
}

TEST(WindowSettings, AFailedSaveLeavesTheOldFileAndSaysWhy) {
    mediatest::TempDir dir;
    Log log;
    const WindowSettings settings(dir.Path() / "window.conf", log);
    const WindowPlace old{1, 2, 300, 500, false, false};
    // There has to be an old file before a failed save can be shown to leave it alone.
    ASSERT_TRUE(settings.Save(old));
    // The temporary file cannot be made where a folder of its name stands.
    fs::create_directories(dir.Path() / ("window.conf.tmp-" + std::to_string(::getpid())));
    // Every value differs from the old place, so even a partly replaced file would be noticed.
    EXPECT_FALSE(settings.Save({9, 9, 900, 900, true, true}));
    EXPECT_EQ(settings.Load(), old);
    EXPECT_TRUE(log.Contains("cannot save the window settings " + settings.File().string()));

    // A folder that cannot be made: a file stands where it would go.
    mediatest::WriteFile(dir.Path() / "plain", "x");
    // "plain" is a file, so no folder can be made beneath it.
    const WindowSettings blocked(dir.Path() / "plain/spotfive/window.conf", log);
    EXPECT_FALSE(blocked.Save(old));
    EXPECT_TRUE(log.Contains("cannot make the folder"));
}

TEST(WindowSettings, AFileThatIsNotOursGivesTheDefaults) {
    mediatest::TempDir dir;
    Log log;
    const WindowSettings settings(dir.Path() / "window.conf", log);
    // 204800 bytes without a single key. The log must speak of the size and not of a bad line.
    mediatest::WriteFile(settings.File(), std::string(200 * 1024, 'x'));
    EXPECT_EQ(settings.Load(), WindowPlace{});
    EXPECT_TRUE(log.Contains("too large"));
    // The file has to go first, as create_directories cannot make a folder where a file stands.
    fs::remove(settings.File());
    fs::create_directories(settings.File());
    // Something does stand at the path but cannot be read as a file. Unlike a missing file this is
    // logged, and the defaults are given all the same.
    EXPECT_EQ(settings.Load(), WindowPlace{});
    EXPECT_TRUE(log.Contains("cannot read the window settings"));
}

}  // namespace
}  // namespace engine
