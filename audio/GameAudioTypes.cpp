// SPDX-License-Identifier: GPL-3.0-or-later
#include "audio/GameAudioTypes.h"

#include "audio/AudioController.h"
#include "engine/core/TypeRegistry.h"

namespace spotfive {

// Registers one component type, AudioController, in the registry the caller passes in.
void RegisterGameAudioComponents(engine::TypeRegistry& registry) {
    registry.Register<AudioController>();
}

}  // namespace spotfive
