// SPDX-License-Identifier: GPL-3.0-or-later
#include "i18n/I18nTypes.h"

#include "engine/core/TypeRegistry.h"
#include "i18n/TextTranslate.h"

namespace spotfive {

// Adds the label-translating component to the registry the caller passes in.
void RegisterI18nComponents(engine::TypeRegistry& registry) {
    registry.Register<TextTranslate>();
}

}  // namespace spotfive
