// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdlib>

// Every SDL test runs without a display or a sound card.
inline void UseHeadlessSdl() {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
}
