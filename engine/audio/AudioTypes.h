#pragma once

namespace engine {

class TypeRegistry;

// Makes the audio components known to scene files.
void RegisterAudioTypes(TypeRegistry& registry);

}  // namespace engine
