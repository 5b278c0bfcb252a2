// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

#include "tools/levelkit/Theme.h"

namespace spotfive::levelkit {

// The themes of the bundled levels: meadow, town street, under the sea, outer space, kitchen,
// beach, forest, winter village, farm, toy room, garden and desert.
class ThemeLibrary {
public:
    static const std::vector<Theme>& All();
    // The theme of that name; throws std::invalid_argument naming the unknown theme.
    static const Theme& ByName(const std::string& name);
};

}  // namespace spotfive::levelkit
