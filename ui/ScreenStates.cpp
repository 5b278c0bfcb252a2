// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/ScreenStates.h"

#include <array>
#include <cstddef>

namespace spotfive {

// Uses the enumerator's value as an index, so the table must keep the enumeration's order; a
// negative value turns into a huge index and yields "?".
const char* StateName(States s) {
    static constexpr std::array<const char*, 10> names = {
        "Splash", "Main", "Settings", "Help", "Levels", "Loading", "Game", "Pause", "Win", "Lose"};
    const auto i = static_cast<std::size_t>(s);
    return i < names.size() ? names[i] : "?";
}

}  // namespace spotfive
