// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/core/Input.h"

namespace spotfive {

// The input of a scripted run (a script's player, or the monkey): the device's own input still
// runs (window events: closing, resizing), but its fingers and keys are dropped and the
// player's take their place.
class ScriptInput : public engine::InputSource {
public:
    ScriptInput(engine::InputSource* device, engine::InputSource& player)
        : device(device), player(player) {}
    void Poll(engine::Input& input) override;
    double QuietSeconds(double worldTime) const override;

private:
    engine::InputSource* device;  // may be null
    engine::InputSource& player;
};

}  // namespace spotfive
