/*
 * Registers LocalizedText, whose Describe names its field and operations, in the caller's
 * registry.
 */
#include "engine/localization/LocalizationTypes.h"

#include "engine/core/TypeRegistry.h"
#include "engine/localization/LocalizedText.h"

namespace engine {

void RegisterLocalizationTypes(TypeRegistry& registry) {
    registry.Register<LocalizedText>();
}

}  // namespace engine
