// SPDX-License-Identifier: GPL-3.0-or-later
#include "input/InputTypes.h"

#include "engine/core/TypeRegistry.h"
#include "input/BackButtonController.h"
#include "input/GameCursor.h"
#include "input/GameInputController.h"
#include "input/TestTouch.h"
#include "input/UiDetectTouch.h"
#include "input/UiHoldableButton.h"
#include "input/UiSuscribeButtonToBack.h"
#include "input/UiSwipeSurface.h"

namespace spotfive {

// Registers the eight input component types with the engine's registry in one call, from the
// button helpers to the game surface and its cursor. A new input component needs its own Register
// line here before scene files can use it.
void RegisterInputComponents(engine::TypeRegistry& registry) {
    registry.Register<UiSwipeSurface>();
    registry.Register<UiHoldableButton>();
    registry.Register<UiDetectTouch>();
    registry.Register<BackButtonController>();
    registry.Register<UiSuscribeButtonToBack>();
    registry.Register<TestTouch>();
    registry.Register<GameInputController>();
    registry.Register<GameCursor>();
}

}  // namespace spotfive
