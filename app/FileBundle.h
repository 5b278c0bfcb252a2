// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace spotfive {

// Named byte strings in one buffer: a message between the game and the page's worker that makes
// its levels (the words of a job, and the files of the level's folder). Names are sorted;
// "SPB1", the count, then each name and its bytes, every length 4 bytes little-endian.
using FileBundle = std::map<std::string, std::string>;

std::string PackBundle(const FileBundle& bundle);
// Throws std::runtime_error saying what is wrong with a buffer that is not a whole bundle.
FileBundle UnpackBundle(std::string_view bytes);

}  // namespace spotfive
