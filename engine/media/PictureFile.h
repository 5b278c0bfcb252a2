// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

namespace engine {

// Why `path` may not receive a picture file: it exists and is not a regular file (a FIFO, a
// device, a folder), which a rename would replace and whose opening may block. Empty when it
// may: it does not exist yet, or it is a regular file.
std::string RefusedPictureTarget(const std::filesystem::path& path);

// Writes `bytes` as the file `path`: into a new file beside it (made for this write alone, so
// never an existing file, FIFO or device), every write and the close checked, then renamed over
// `path`. Returns false with `error` set, `path` left as it was and no file beside it, when the
// target is refused or anything fails: a failed write is never reported as written.
bool WritePictureFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                      std::string& error);

}  // namespace engine
