// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/desktop/WindowSettings.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "platform/desktop/DesktopPaths.h"

namespace engine {
namespace {

// Turns a window's place into key=value text and back, and moves that text to and from disk. Load
// checks the file's kind and size before handing the text to Parse, which judges each line by
// itself and then drops half-given pairs. Save sends the output of Format through a temporary file
// that is synced and renamed over the real one. Problems are logged as warnings, and the caller
// gets defaults from Load or false from Save.
std::string Trim(std::string_view s) {
    const char* space = " \t\r\n";
    const auto first = s.find_first_not_of(space);
    if (first == std::string_view::npos) return {};
    const auto last = s.find_last_not_of(space);
    return std::string(s.substr(first, last - first + 1));
}

// Accepts a whole decimal number within low and high, both included. from_chars skips no spaces
// and takes no plus sign, so "+5" fails; "12px" fails because `at` stops before the end, and a
// number too big for int fails through `ec`.
std::optional<int> Integer(const std::string& text, int low, int high) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [at, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || at != end || value < low || value > high) return std::nullopt;
    return value;
}

std::optional<bool> Boolean(const std::string& text) {
    if (text == "true" || text == "1") return true;
    if (text == "false" || text == "0") return false;
    return std::nullopt;
}

std::string Errno(const std::string& what) {
    return what + ": " + std::strerror(errno);
}

// Continues after a partial write and repeats an interrupted one. On false, errno still tells why.
bool WriteAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

WindowSettings::WindowSettings(std::filesystem::path file, Log& log)
    : file(std::move(file)), log(&log) {}

std::filesystem::path WindowSettings::DefaultFile(const DesktopPaths& paths) {
    return paths.ConfigHome() / "spotfive" / "window.conf";
}

std::string WindowSettings::Format(const WindowPlace& place) {
    std::ostringstream out;
    out << "# The window of Spot Five as it was when the game last closed.\n";
    // Position and size are written only as complete pairs, matching Parse, which ignores half a
    // pair. A missing pair reads back as the default.
    if (place.x && place.y) out << "x=" << *place.x << "\ny=" << *place.y << '\n';
    if (place.width > 0 && place.height > 0)
        out << "width=" << place.width << "\nheight=" << place.height << '\n';
    out << "maximized=" << (place.maximized ? "true" : "false") << '\n';
    out << "full_screen=" << (place.fullScreen ? "true" : "false") << '\n';
    return out.str();
}

WindowPlace WindowSettings::Parse(const std::string& text, const std::string& fileName, Log& log) {
    WindowPlace place;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    // Captures `number` by reference, so each warning names the line being read at that moment.
    auto bad = [&](const std::string& key, const std::string& value, const std::string& wanted) {
        log.Warning(fileName + ":" + std::to_string(number) + ": " + key + " '" + value +
                    "' is not " + wanted + "; passed over");
    };
    // Held apart from `place` until the end, so that a lone width never reaches it.
    std::optional<int> width, height;
    while (std::getline(in, line)) {
        ++number;
        // Trimming also removes the "\r" that getline leaves on lines ending in CRLF, and lets
        // comments be indented.
        const std::string content = Trim(line);
        if (content.empty() || content[0] == '#') continue;
        // Splits at the first '=' only: "x = 120" gives "x" and "120", while any later '=' stays
        // in the value.
        const auto equals = content.find('=');
        if (equals == std::string::npos) {
            log.Warning(fileName + ":" + std::to_string(number) + ": not a key=value line");
            continue;
        }
        const std::string key = Trim(content.substr(0, equals));
        const std::string value = Trim(content.substr(equals + 1));
        if (key == "x" || key == "y") {
            // A repeated key overrides the earlier one, even when the later value is bad: "x=5"
            // followed by "x=abc" leaves x empty. The size keys behave the same way.
            auto v = Integer(value, -kMaxOffset, kMaxOffset);
            if (!v) bad(key, value, "a position on the desktop");
            (key == "x" ? place.x : place.y) = v;
        } else if (key == "width" || key == "height") {
            auto v = Integer(value, kMinSide, kMaxSide);
            if (!v)
                bad(key, value,
                    "a size from " + std::to_string(kMinSide) + " to " + std::to_string(kMaxSide));
            (key == "width" ? width : height) = v;
        } else if (key == "maximized" || key == "full_screen") {
            // A bad value counts as false, which is also the default.
            auto v = Boolean(value);
            if (!v) bad(key, value, "true or false");
            (key == "maximized" ? place.maximized : place.fullScreen) = v.value_or(false);
        }
        // Other keys: a later version's, passed over.
    }
    // A corner needs both of its numbers, and a size both sides.
    if (!place.x || !place.y) place.x = place.y = std::nullopt;
    if (width && height) {
        place.width = *width;
        place.height = *height;
    }
    return place;
}

WindowPlace WindowSettings::Load() const {
    std::error_code ec;
    // A missing file is normal on a first run, so it gives defaults without a warning.
    if (!std::filesystem::exists(file, ec)) return {};
    std::ifstream in;
    // Only a regular file is opened: opening a named pipe, for instance, could block until a
    // writer appears. Anything else leaves `in` closed and takes the warning below.
    if (std::filesystem::is_regular_file(file, ec)) in.open(file, std::ios::binary);
    if (!in.is_open()) {
        log->Warning("cannot read the window settings " + file.string() + "; using defaults");
        return {};
    }
    // A settings file of a few lines; anything far larger is not ours.
    constexpr std::streamsize kMaxBytes = 64 * 1024;
    // One byte more than the limit is requested, so a file of exactly 65536 bytes passes and a
    // longer one is noticed without reading all of it.
    std::string text(kMaxBytes + 1, '\0');
    in.read(text.data(), kMaxBytes + 1);
    // A short file ends the read early and sets the stream's fail state; gcount still gives the
    // number of bytes that arrived.
    text.resize(static_cast<std::size_t>(in.gcount()));
    if (static_cast<std::streamsize>(text.size()) > kMaxBytes) {
        log->Warning("the window settings " + file.string() + " are too large; using defaults");
        return {};
    }
    return Parse(text, file.string(), *log);
}

bool WindowSettings::Save(const WindowPlace& place) const {
    auto fail = [&](const std::string& why) {
        log->Warning("cannot save the window settings " + file.string() + ": " + why);
        return false;
    };
    std::error_code ec;
    const std::filesystem::path folder = file.parent_path();
    if (!folder.empty()) {
        std::filesystem::create_directories(folder, ec);
        if (ec) return fail("cannot make the folder: " + ec.message());
    }
    // Placed beside the target because rename cannot cross file systems. The process id keeps two
    // running games from writing to the same temporary file.
    const std::filesystem::path temporary =
        file.string() + ".tmp-" + std::to_string(static_cast<long>(::getpid()));
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return fail(Errno("cannot create " + temporary.string()));
    // The sync has to succeed before the rename; otherwise a crash could leave the new name
    // pointing at data that never reached the disk.
    const bool written = WriteAll(fd, Format(place)) && ::fsync(fd) == 0;
    // The message is built now because close could overwrite errno.
    const std::string writeError = written ? "" : Errno("cannot write " + temporary.string());
    if (::close(fd) != 0 && written) {
        std::filesystem::remove(temporary, ec);
        return fail(Errno("cannot close " + temporary.string()));
    }
    if (!written) {
        std::filesystem::remove(temporary, ec);
        return fail(writeError);
    }
    if (::rename(temporary.c_str(), file.c_str()) != 0) {
        // The reason is taken before remove, which may change errno.
        const std::string why = Errno("cannot rename " + temporary.string());
        std::filesystem::remove(temporary, ec);
        return fail(why);
    }
    // The rename itself reaches the disk with the folder.
    const int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    // This step is best effort: the new file is already in place, so a folder that cannot be
    // opened or synced does not make the save fail.
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

}  // namespace engine
