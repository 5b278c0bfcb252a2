#pragma once

#include "engine/core/Component.h"

namespace engine {

// A control's way to end the application: a scene binds its operation "Quit" to a click, after
// the game's own handler. A tap while the control's view is fading (its group alpha below 1)
// quits nothing, as every game control ignores taps during a fade.
class ApplicationQuit : public Component {
    SPOT_COMPONENT(ApplicationQuit)
public:
    // Asks the application to end after this frame (the QuitRequest service of the world).
    void Quit();
};

}  // namespace engine
