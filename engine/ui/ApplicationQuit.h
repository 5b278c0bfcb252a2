// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/core/Component.h"

namespace engine {

// A control's way to end the application: a scene puts it on the control (or inside the
// control's view) and binds its operation "Quit" to the click, after the game's own handler.
// A tap while the control is fading (the group alpha above it below 1) quits nothing, as every
// game control ignores taps during a fade.
class ApplicationQuit : public Component {
    SPOT_COMPONENT(ApplicationQuit)
public:
    // Asks the application to end after this frame (the QuitRequest service of the world).
    void Quit();
};

}  // namespace engine
