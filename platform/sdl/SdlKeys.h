// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace engine {

// The game's name of an SDL key code: "escape" (also the device back key), "a".."z",
// "0".."9", "space", "return", "backspace", "tab", "left", "right", "up", "down"; empty for
// keys the game does not know.
std::string SdlKeyName(int keycode);

}  // namespace engine
