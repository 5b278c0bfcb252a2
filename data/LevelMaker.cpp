// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/LevelMaker.h"

#include <string_view>

namespace spotfive {

// Reads the level number back out of a picture's resource name, checking prefix, suffix and digits
// in turn: "level_12_a" gives 12.
int LevelMaker::LevelOfPicture(const std::string& name) {
    constexpr std::string_view prefix = "level_";
    if (name.size() < prefix.size() + 3 || name.compare(0, prefix.size(), prefix) != 0) return 0;
    const char picture = name.back();
    if ((picture != 'a' && picture != 'b') || name[name.size() - 2] != '_') return 0;
    const std::string digits = name.substr(prefix.size(), name.size() - prefix.size() - 2);
    // Refusing a leading zero leaves each level one spelling, and ten digits at most keep the sum
    // well within long long until the int range is checked.
    if (digits.empty() || digits.size() > 10 || digits[0] == '0') return 0;
    long long id = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return 0;
        id = id * 10 + (c - '0');
    }
    return id <= 2'147'483'647 ? static_cast<int>(id) : 0;
}

}  // namespace spotfive
