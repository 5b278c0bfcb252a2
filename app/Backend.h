// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/CommandLine.h"
#include "app/ScriptInput.h"

namespace engine {
class Engine;
class InputSource;
class Renderer;
}  // namespace engine

namespace spotfive {

// The devices one run of the game plays on: a window with sound and a mouse, nothing at all
// (headless), an offscreen surface that draws without a display, or a browser's page. A
// backend provides its devices to the world when it is made (the Renderer, FontMetrics and
// AudioDevice services, the screen's size) and the platform's services when asked
// (AddServices); everything else about the world is the same for every kind.
class Backend {
public:
    virtual ~Backend() = default;

    virtual engine::Renderer& Renderer() = 0;
    // The device's own input (mouse, touches, keys, window events); null when it has none.
    virtual engine::InputSource* DeviceInput() { return nullptr; }
    // Steps the world one frame: 1/60 s of virtual time headless, the real frame's length in a
    // window (after which it presents, paced by vsync). False once the player closed the window.
    virtual bool Frame(engine::Engine& engine) = 0;
    // Frames follow the wall clock.
    virtual bool RealTime() const { return false; }
    // The platform's services of the world: the host bridge, the gallery, web addresses, HTTP,
    // the web view. Called once, with the store open (`dataDir` holds it), before the first
    // scene loads.
    virtual void AddServices(engine::Engine& world, const Options& options,
                             const std::filesystem::path& dataDir) = 0;
    // Why the saved data cannot be read yet ("" when it can), asked before each open of the
    // store: none where the files are the lasting ones (engine::Preferences, `readable`).
    virtual std::function<std::string()> SavedDataReadable() { return {}; }
    // The input of a scripted run, around the player of a script or the monkey: by default
    // the device's window events with the player's fingers and keys (ScriptInput).
    virtual std::unique_ptr<engine::InputSource> ScriptedInput(engine::InputSource& player) {
        return std::make_unique<ScriptInput>(DeviceInput(), player);
    }
};

}  // namespace spotfive
