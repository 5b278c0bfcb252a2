// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/GameUiTypes.h"

#include "engine/core/TypeRegistry.h"
#include "ui/AnimatorOnEnableState.h"
#include "ui/UiController.h"
#include "ui/UiFader.h"
#include "ui/UiGridController.h"

namespace spotfive {

// Passes four component types to the registry as template arguments, one call each, and keeps no
// state of its own.
void RegisterUiComponents(engine::TypeRegistry& registry) {
    registry.Register<UiController>();
    registry.Register<UiFader>();
    registry.Register<UiGridController>();
    registry.Register<AnimatorOnEnableState>();
}

}  // namespace spotfive
