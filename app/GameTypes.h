// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace engine {
class Engine;
}

namespace spotfive {

// Installs the UI and registers every component type a scene file of the game may name: the
// engine's (UI, localization, audio) and the game's own. The game's world and the scene fuzzer
// share it, so both know the same types.
void RegisterGameTypes(engine::Engine& world);

}  // namespace spotfive
