// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/desktop/DesktopPaths.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <vector>

namespace engine {
namespace {

// Works out the user's folders and locale from environment variables and the user-dirs.dirs file.
// Lookups go through Env, which turns empty values into unset ones, so the folder methods need to
// handle only one kind of absence. Home is the base for the default data, config and picture
// folders, and ConfigHome locates the file that PicturesDir parses with the helpers here. Nothing
// is cached: each call reads the environment again, and nothing here creates a folder.
std::string Trim(std::string_view s) {
    const char* space = " \t\r\n";
    auto first = s.find_first_not_of(space);
    if (first == std::string_view::npos) return {};
    auto last = s.find_last_not_of(space);
    return std::string(s.substr(first, last - first + 1));
}

// The value of one `KEY="value"` line of user-dirs.dirs, quotes removed and backslash
// escapes undone; nullopt when the line is not of that form.
std::optional<std::string> QuotedValue(std::string_view rest) {
    std::string text = Trim(rest);
    if (text.size() < 2 || text.front() != '"') return std::nullopt;
    std::string value;
    for (std::size_t i = 1; i < text.size(); ++i) {
        char c = text[i];
        // An escaped character is taken as it is, so \" does not end the value. A backslash at the
        // very end has nothing to escape and is kept.
        if (c == '\\' && i + 1 < text.size()) {
            value += text[++i];
        } else if (c == '"') {
            // Whatever follows the closing quote is ignored.
            return value;
        } else {
            value += c;
        }
    }
    return std::nullopt;  // no closing quote
}

// Normal form without a trailing separator, so "/home/u/" and "/home/u" compare equal.
std::filesystem::path Normal(const std::filesystem::path& p) {
    std::filesystem::path n = p.lexically_normal();
    // "/home/u/" has no file name, so its parent "/home/u" is taken. The root "/" has no relative
    // part and stays as it is.
    if (!n.has_filename() && n.has_relative_path()) n = n.parent_path();
    return n;
}

}  // namespace

std::optional<std::string> DesktopPaths::SystemEnv(std::string_view name) {
    // The copy into a string supplies the terminating null that getenv needs and a string_view
    // does not promise.
    const char* value = std::getenv(std::string(name).c_str());
    if (value && *value) return std::string(value);
    if (name == "HOME") {
        // A session without $HOME (some service managers): the account's home folder.
        std::vector<char> buffer(16384);
        passwd entry{};
        passwd* found = nullptr;
        // getpwuid_r also returns 0 when the account has no entry, and then leaves found null, so
        // both are checked.
        if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
            found->pw_dir && *found->pw_dir) {
            return std::string(found->pw_dir);
        }
    }
    if (!value) return std::nullopt;
    return std::string(value);
}

DesktopPaths::DesktopPaths(GetEnv env) : env(std::move(env)) {}

std::optional<std::string> DesktopPaths::Env(std::string_view name) const {
    if (!env) return std::nullopt;
    auto value = env(name);
    if (!value || value->empty()) return std::nullopt;
    return value;
}

std::filesystem::path DesktopPaths::Home() const {
    return Env("HOME").value_or(std::string());
}

std::filesystem::path DesktopPaths::DataHome() const {
    // Relative XDG paths are invalid by the convention and ignored.
    if (auto v = Env("XDG_DATA_HOME"); v && std::filesystem::path(*v).is_absolute()) return *v;
    return Home() / ".local" / "share";
}

std::filesystem::path DesktopPaths::GameDataDir() const {
    return DataHome() / "spotfive";
}

std::filesystem::path DesktopPaths::ConfigHome() const {
    if (auto v = Env("XDG_CONFIG_HOME"); v && std::filesystem::path(*v).is_absolute()) return *v;
    return Home() / ".config";
}

std::filesystem::path DesktopPaths::PicturesDir() const {
    const std::filesystem::path home = Home();
    const std::filesystem::path fallback = home / "Pictures";
    std::ifstream file(ConfigHome() / "user-dirs.dirs");
    std::optional<std::string> found;
    std::string line;
    while (std::getline(file, line)) {
        std::string text = Trim(line);
        constexpr std::string_view key = "XDG_PICTURES_DIR=";
        if (text.rfind(key, 0) != 0) continue;
        // A malformed later line also replaces an earlier good one with nullopt, which leads to
        // the fallback.
        found = QuotedValue(std::string_view(text).substr(key.size()));  // the last one wins
    }
    if (!found) return fallback;
    std::filesystem::path dir;
    constexpr std::string_view homeVar = "$HOME";
    // The name must end right after $HOME: "$HOME/Bilder" matches, but "$HOMEX/Bilder" does not
    // and, not being absolute, ends in the fallback.
    if (found->rfind(homeVar, 0) == 0 &&
        (found->size() == homeVar.size() || (*found)[homeVar.size()] == '/')) {
        // Leading slashes have to go before joining, because appending an absolute path would
        // replace home altogether.
        std::string rest = found->substr(homeVar.size());
        while (!rest.empty() && rest.front() == '/') rest.erase(0, 1);
        if (rest.empty()) return fallback;
        dir = home / rest;
    } else if (std::filesystem::path(*found).is_absolute()) {
        dir = *found;
    } else {
        return fallback;
    }
    // Both sides are normalised, so "/home/u/." also counts as the home folder. With home unknown
    // there is nothing to compare.
    if (!home.empty() && Normal(dir) == Normal(home)) return fallback;
    return Normal(dir);
}

std::string DesktopPaths::Locale() const {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (auto v = Env(name)) return *v;
    }
    return {};
}

}  // namespace engine
