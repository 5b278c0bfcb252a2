// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace engine {

// What a developer asked for on the command line, as a service of the world. A world without
// it (a player's run) has every debug aid off.
struct DebugOptions {
    bool keys = false;  // the keyboard's debug keys of a running game
};

}  // namespace engine
