// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace engine {
class TypeRegistry;
}

namespace spotfive {

// Makes the game's audio component known to scene files.
void RegisterGameAudioComponents(engine::TypeRegistry& registry);

}  // namespace spotfive
