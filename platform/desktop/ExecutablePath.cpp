// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/desktop/ExecutablePath.h"

#include <system_error>

namespace engine {

// Reads the /proc/self/exe link without throwing, and gives an empty path unless the target is
// absolute.
std::filesystem::path ExecutablePath() {
    std::error_code ec;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec || !self.is_absolute()) return {};
    return self;
}

}  // namespace engine
