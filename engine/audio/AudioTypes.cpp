// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/audio/AudioTypes.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

// Registers AudioSource, the one audio component, with the given type registry.
void RegisterAudioTypes(TypeRegistry& registry) {
    registry.Register<AudioSource>();
}

}  // namespace engine
