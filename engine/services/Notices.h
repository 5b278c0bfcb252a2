// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

namespace engine {

// Short texts that the platform asks the game to show the player, each named by its
// translation term: the desktop host's stand-in for a page a phone host would open. The game
// provides it (a dialog over the current view); a world without it shows nothing.
class Notices {
public:
    virtual ~Notices() = default;
    virtual void ShowNotice(std::string_view term) = 0;
};

}  // namespace engine
