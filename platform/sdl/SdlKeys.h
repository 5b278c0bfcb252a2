// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace engine {

// The game's name of an SDL key code: "escape" (also the device back key), "a".."z",
// "0".."9", "space", "return", "backspace", "tab" ("shift+tab" with a Shift of `modifiers`),
// "left", "right", "up", "down", "plus" (also "=", the same key), "minus"; empty for keys the
// game does not know.
std::string SdlKeyName(int keycode, int modifiers = 0);

// The key a game controller's button stands for: the d-pad the arrows, A Return, B and Back
// Escape (the back key), Start Escape too (a game's pause), the shoulders Shift+Tab and Tab,
// X "minus" and Y "plus" (zoom); empty for the others. `button` is an SDL_GameControllerButton.
std::string SdlPadButtonName(int button);

}  // namespace engine
