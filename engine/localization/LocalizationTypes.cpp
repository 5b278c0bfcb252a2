// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/localization/LocalizationTypes.h"

#include "engine/core/TypeRegistry.h"
#include "engine/localization/LanguageMark.h"
#include "engine/localization/LocalizedText.h"

namespace engine {

// Adds both localization components to the given registry, which keys them by type name, so
// registering again replaces the entries.
void RegisterLocalizationTypes(TypeRegistry& registry) {
    registry.Register<LocalizedText>();
    registry.Register<LanguageMark>();
}

}  // namespace engine
