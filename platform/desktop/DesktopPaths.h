// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Where the desktop keeps the game's data and the user's pictures, after the XDG base and
// user directory conventions. Reads the environment through an injectable lookup so tests
// can fake it; an empty value counts as unset.
class DesktopPaths {
public:
    using GetEnv = std::function<std::optional<std::string>(std::string_view name)>;

    // The process environment; an unset or empty $HOME falls back to the account's home.
    static std::optional<std::string> SystemEnv(std::string_view name);

    explicit DesktopPaths(GetEnv env = SystemEnv);

    // $HOME; empty when unknown (paths below are then relative to the working folder).
    std::filesystem::path Home() const;
    // $XDG_DATA_HOME when it is absolute, else ~/.local/share.
    std::filesystem::path DataHome() const;
    // DataHome()/spotfive: preferences and other saved state.
    std::filesystem::path GameDataDir() const;
    // $XDG_CONFIG_HOME when absolute, else ~/.config.
    std::filesystem::path ConfigHome() const;
    // XDG_PICTURES_DIR from ConfigHome()/user-dirs.dirs ("$HOME/..." or an absolute path),
    // else ~/Pictures. A value that is the home folder itself means "disabled" there, and
    // falls back to ~/Pictures too.
    std::filesystem::path PicturesDir() const;
    // The message locale: LC_ALL, then LC_MESSAGES, then LANG, as written ("de_DE.UTF-8");
    // empty when none is set.
    std::string Locale() const;

private:
    std::optional<std::string> Env(std::string_view name) const;

    GetEnv env;
};

}  // namespace engine
