// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>

#include "engine/core/Math.h"

namespace engine {
class Engine;
}

namespace spotfive {

// What a QA script asks of the game itself: its screen state and where a difference or a point
// of a picture is on the screen. The game (its presentation) provides one to the world:
//     engine.services.Own<spotfive::ScriptProbe>(std::make_shared<MyProbe>(...));
// Header only, so that the game needs nothing but this file. Without a probe, the script
// lines that need one fail with a message saying so.
class ScriptProbe {
public:
    virtual ~ScriptProbe() = default;

    // The current screen state by name ("Splash", "Main", "Levels", "Game", ...), or nothing
    // when the game cannot tell. `expect state` compares it ignoring case.
    virtual std::optional<std::string> ScreenState(engine::Engine& engine) = 0;

    // The screen point (pixels, origin lower-left, y up) of difference `number` (1..5) of the
    // current level on picture `picture` ('a' or 'b'). Nothing, with `error` saying why (no level
    // shown, no such difference, off screen), when there is none.
    virtual std::optional<engine::Vec2> DifferencePoint(engine::Engine& engine, int number,
                                                        char picture, std::string& error) = 0;

    // The screen point (pixels, origin lower-left, y up) of `point`, given in the layout units of
    // picture `picture` (the space the level's difference positions use).
    virtual std::optional<engine::Vec2> PicturePoint(engine::Engine& engine, char picture,
                                                     engine::Vec2 point, std::string& error) = 0;
};

}  // namespace spotfive
