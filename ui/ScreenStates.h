// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

namespace spotfive {

// The screen state of the game; each state has one view of its own (UiController::GetViewByState).
// The game controller moves between them; the presentation shows the view of each.
enum class States : std::int32_t {
    Splash = 0,
    Main = 1,
    Settings = 2,
    Help = 3,
    Levels = 4,
    Loading = 5,
    Game = 6,
    Pause = 7,
    Win = 8,
    Lose = 9
};

// "Splash", "Main", ... as the enumeration spells them; "?" for a value outside it.
const char* StateName(States s);

}  // namespace spotfive
