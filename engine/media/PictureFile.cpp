// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/media/PictureFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

namespace engine {

namespace fs = std::filesystem;

std::string RefusedPictureTarget(const fs::path& path) {
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    if (ec || !fs::exists(status) || fs::is_regular_file(status)) return {};
    return path.string() + " exists and is not a regular file";
}

bool WritePictureFile(const fs::path& path, std::span<const std::uint8_t> bytes,
                      std::string& error) {
    if (error = RefusedPictureTarget(path); !error.empty()) return false;
    const fs::path temp = path.string() + ".part";
    std::error_code ec;
    // A file left by a run that stopped half way is ours to replace; anything else there is
    // not touched.
    if (fs::is_regular_file(fs::symlink_status(temp, ec))) fs::remove(temp, ec);
    // "x": made new, or not opened at all (C11), so a FIFO or device there is never opened.
    std::FILE* out = std::fopen(temp.c_str(), "wbx");
    if (!out) {
        error = "cannot make " + temp.string() + ": " + std::strerror(errno);
        return false;
    }
    const bool written =
        std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size() && std::fflush(out) == 0;
    const int writeErrno = errno;
    const bool closed = std::fclose(out) == 0;
    if (!written || !closed) {
        error =
            "cannot write " + temp.string() + ": " + std::strerror(written ? errno : writeErrno);
        fs::remove(temp, ec);
        return false;
    }
    // Looked at again: the target may have changed while the file was written.
    if (error = RefusedPictureTarget(path); !error.empty()) {
        fs::remove(temp, ec);
        return false;
    }
    fs::rename(temp, path, ec);
    if (ec) {
        error = "cannot rename " + temp.string() + " to " + path.string() + ": " + ec.message();
        fs::remove(temp, ec);
        return false;
    }
    return true;
}

}  // namespace engine
