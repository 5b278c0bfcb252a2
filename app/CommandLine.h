// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Calendar.h"

namespace spotfive {

// What the player asked for on the command line of `spotfive`.
struct Options {
    bool headless = false;
    bool trace = false;
    bool debugKeys = false;  // the debug keys of a running game (Q, W, E)
    std::optional<std::filesystem::path> dataDir;
    std::optional<std::filesystem::path> assets;
    std::optional<std::filesystem::path> script;
    std::optional<std::filesystem::path> screenshot;
    std::optional<std::filesystem::path> logFile;
    std::string lang;                   // empty: from the desktop's locale
    std::optional<std::uint64_t> seed;  // none: fixed when headless, random in a window
    std::optional<engine::Date> date;   // none: the local date (the daily puzzle's day)
    int windowWidth = 0;                // 0 x 0: the default window
    int windowHeight = 0;
    std::optional<float> seconds;  // run length without a script
    std::optional<float> monkey;   // a random player for this many seconds (MonkeyPlayer)
    std::optional<float> dpi;      // headless: the screen's dots per inch
    // Headless: the largest screen a script turns to (its `screen` lines); set by GameApp.
    int screenRoomWidth = 0;
    int screenRoomHeight = 0;
};

// The command line as a pure function of its words, so that every error case is a table row
// of a test. Both "--flag VALUE" and "--flag=VALUE" are accepted.
class CommandLine {
public:
    enum class Action { Run, Help, Version, Error };
    struct Result {
        Action action = Action::Run;
        Options options;
        std::string error;  // Action::Error: what is wrong, naming the argument
    };

    // `args` are the words after the program name.
    static Result Parse(const std::vector<std::string>& args);
    static std::string Usage(std::string_view program);

    // Exit codes of the program.
    static constexpr int kExitOk = 0;
    static constexpr int kExitFailure = 1;  // a failed script, no display, an unusable scene
    static constexpr int kExitUsage = 2;    // bad arguments
};

}  // namespace spotfive
