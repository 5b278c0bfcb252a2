// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace engine {

class TypeRegistry;

// Makes the localization component types known to scene files: LocalizedText.
void RegisterLocalizationTypes(TypeRegistry& registry);

}  // namespace engine
