// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "qa/ScriptProbe.h"

namespace engine {
class SceneObject;
}

namespace spotfive {

// A ScriptProbe that finds pictures and differences by the scene's names, so that the game
// registers one in a few lines:
//     auto probe = std::make_shared<spotfive::SceneProbe>();
//     probe->screenState = [logic] { return std::optional<std::string>(NameOf(logic->State())); };
//     engine.services.Own<spotfive::ScriptProbe>(probe);
//   picture a / b      the objects named `pictureA` / `pictureB`
//   difference n on p  the object named `marker` with "{p}" replaced by a or b and "{n}" by n,
//                      looked for under the picture first; its rect's centre (the markers stand
//                      at the level's difference positions, shown or not)
//   picture point      a point from the picture rect's centre, in its local units (y up)
// Points off the screen (a picture zoomed or panned away from them) are refused.
class SceneProbe : public ScriptProbe {
public:
    std::function<std::optional<std::string>()> screenState;
    std::string pictureA = "view_game_image_a";
    std::string pictureB = "view_game_image_b";
    std::string marker = "view_game_hit_{p}_{n}";

    std::optional<std::string> ScreenState(engine::Engine& engine) override;
    std::optional<engine::Vec2> DifferencePoint(engine::Engine& engine, int number, char picture,
                                                std::string& error) override;
    std::optional<engine::Vec2> PicturePoint(engine::Engine& engine, char picture,
                                             engine::Vec2 point, std::string& error) override;

    // `marker` with the picture and the number put in.
    std::string MarkerName(char picture, int number) const;

private:
    engine::SceneObject* Picture(engine::Engine& engine, char picture, std::string& error) const;
    static std::optional<engine::Vec2> OnScreen(engine::Engine& engine, engine::Vec2 p,
                                                const std::string& what, std::string& error);
};

}  // namespace spotfive
