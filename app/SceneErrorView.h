// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace engine {
class Engine;
}

namespace spotfive {

// What the window shows when a scene could not be loaded: a panel over everything else with
// the error, which names the file, so that a failed load never leaves a blank or frozen
// screen. Its text reads "The game could not start: " and the error.
class SceneErrorView {
public:
    static constexpr const char* kRootName = "scene_error";
    static constexpr const char* kLabelPath = "/scene_error/panel/message";

    // Adds the panel to `world` (or replaces its text when it is already there).
    static void Show(engine::Engine& world, const std::string& scene, const std::string& error);
    static std::string Message(const std::string& scene, const std::string& error);
};

}  // namespace spotfive
