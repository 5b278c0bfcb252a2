// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ScriptInput.h"

#include <algorithm>

namespace spotfive {

void ScriptInput::Poll(engine::Input& input) {
    if (device) {
        device->Poll(input);
        input.BeginFrame();  // the player's mouse and keys do not reach a scripted run
    }
    player.Poll(input);
}

}  // namespace spotfive

namespace spotfive {

double ScriptInput::QuietSeconds(double worldTime) const {
    const double quiet = player.QuietSeconds(worldTime);
    return device ? std::min(quiet, device->QuietSeconds(worldTime)) : quiet;
}

}  // namespace spotfive
