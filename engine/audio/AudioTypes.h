// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace engine {

class TypeRegistry;

// Makes the audio components known to scene files.
void RegisterAudioTypes(TypeRegistry& registry);

}  // namespace engine
