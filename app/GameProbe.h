// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "qa/SceneProbe.h"

namespace engine {
class Engine;
}

namespace spotfive {

// The screen state that `expect state` reads: the viewState of the scene's game controller
// (LogicController, through GetViewState), by the names of States ("Splash", "Main", ...).
// Nothing when the scene has no controller.
std::optional<std::string> GameScreenState(engine::Engine& world);

// This game's probe for QA scripts: the screen state above, and the pictures and differences by
// the scene's names (SceneProbe). The world must outlive it (it is the world's service).
std::shared_ptr<SceneProbe> MakeGameProbe(engine::Engine& world);

}  // namespace spotfive
