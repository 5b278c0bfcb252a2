#include "app/ScriptInput.h"

namespace spotfive {

void ScriptInput::Poll(engine::Input& input) {
    if (device) {
        device->Poll(input);
        input.BeginFrame();  // the player's mouse and keys do not reach a scripted run
    }
    player.Poll(input);
}

}  // namespace spotfive
