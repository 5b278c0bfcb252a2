#pragma once

#include "engine/core/Input.h"

namespace spotfive {

class ScriptPlayer;

// The input of a scripted run: the device's own input still runs (window events: closing,
// resizing), but its fingers and keys are dropped and the script's take their place.
class ScriptInput : public engine::InputSource {
public:
    ScriptInput(engine::InputSource* device, ScriptPlayer& player)
        : device(device), player(player) {}
    void Poll(engine::Input& input) override;

private:
    engine::InputSource* device;  // may be null
    ScriptPlayer& player;
};

}  // namespace spotfive
