// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class Engine;
}

namespace spotfive {

// Measures of what the screen shows, for the layout checks of QA scripts. Sizes are in dp: a
// 160th of an inch at the screen's density (a CSS pixel in a browser). Only what a player sees
// counts: objects active under a root canvas, not faded out, and (for buttons) not scrolled
// out of the view they lie in. Each returns what is wrong, or "" when the check holds.
namespace LayoutCheck {

// Every button that answers (enabled, interactable) is at least `dp` across on both sides, and
// lies whole on the screen.
std::string Buttons(engine::Engine& world, float dp);
// Every text that shows a character is set at least `dp` high on the screen, and its box lies
// whole on the screen.
std::string Texts(engine::Engine& world, float dp);
// The two pictures of a game (the views of the objects named `pictureA` and `pictureB`: their
// parents) cover at least `percent` of the screen.
std::string Pictures(engine::Engine& world, float percent, const std::string& pictureA,
                     const std::string& pictureB);
// Letterbox: the share of the frame in whole rows and columns along its edges that are pure
// black, where nothing of the game is drawn. `rgba` is `width` x `height`, top row first.
float LetterboxPercent(int width, int height, const std::vector<std::uint8_t>& rgba);

}  // namespace LayoutCheck

}  // namespace spotfive
