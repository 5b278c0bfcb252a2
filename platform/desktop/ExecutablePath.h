// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>

namespace engine {

// The running program's own file, with every link resolved (Linux: /proc/self/exe); empty when
// the system does not tell. Installed and built programs find their data beside it.
std::filesystem::path ExecutablePath();

}  // namespace engine
