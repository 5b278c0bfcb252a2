// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace spotfive {

// One entry of a switch-state reply's "data" (declared shape; the reply is read as plain JSON).
struct PlatData {
    std::string status;
};

}  // namespace spotfive
