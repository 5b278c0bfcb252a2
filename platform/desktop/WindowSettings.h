// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

class DesktopPaths;
class Log;

// Where the game's window stood when it last closed, in the desktop's points.
struct WindowPlace {
    std::optional<int> x;  // top-left corner; none: let the desktop centre it
    std::optional<int> y;
    int width = 0;  // 0 x 0: the default size
    int height = 0;
    bool maximized = false;
    bool fullScreen = false;

    bool operator==(const WindowPlace&) const = default;
};

// The desktop's own small settings file for the window, kept apart from the game's preference
// store (the window is the desktop's business, not the game's): `key=value` lines,
//
//   x=120
//   y=64
//   width=540
//   height=960
//   maximized=false
//   full_screen=false
//
// Unknown keys are passed over; a bad value is a warning naming the file and the key, and
// that value is left at its default. A save replaces the file atomically (a temporary file in
// the same folder, synced, then renamed over it), so a crash leaves the old file or the new.
class WindowSettings {
public:
    // Limits that keep a hand-edited or damaged file from opening an absurd window.
    static constexpr int kMinSide = 64;
    static constexpr int kMaxSide = 16384;
    static constexpr int kMaxOffset = 1 << 20;

    WindowSettings(std::filesystem::path file, Log& log);

    // The XDG config home's spotfive/window.conf.
    static std::filesystem::path DefaultFile(const DesktopPaths& paths);

    const std::filesystem::path& File() const { return file; }
    // Defaults when the file is absent (a first run) or unreadable (logged).
    WindowPlace Load() const;
    // Makes the folder when needed. False, logged with the file and the reason, when the file
    // could not be replaced; the old one then stands.
    bool Save(const WindowPlace& place) const;

    // The text of a file and back again; `Parse` logs its problems under `fileName`.
    static std::string Format(const WindowPlace& place);
    static WindowPlace Parse(const std::string& text, const std::string& fileName, Log& log);

private:
    std::filesystem::path file;
    Log* log;
};

}  // namespace engine
