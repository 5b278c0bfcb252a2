// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>

#include "engine/core/Math.h"

namespace spotfive {

// Where a scripted finger goes. Resolved to a screen point when its command starts, so that it
// follows the scene as it is at that moment.
struct ScriptTarget {
    enum class Kind {
        Point,       // "@x,y": a screenshot pixel, x from the left edge, y from the TOP edge
        Path,        // "/Canvas/view_main/button_play": the centre of the object's world rect
        Name,        // "name:button_play": the first object of that name, depth first
        Button,      // "button:SetStateLevels": the active, interactable button calling it;
                     // "button:StateLevelsButtonSlot:12": ... calling it with that argument
        Difference,  // "diff:3:a": difference 3 of the current level on picture a
        Picture,     // "picture:b:120,-40": a point of picture b in its layout units
    };

    Kind kind = Kind::Point;
    engine::Vec2 point;                   // Point: pixels from the top-left; Picture: layout units
    std::string text;                     // Path, Name: the object; Button: the operation
    std::optional<std::string> argument;  // Button: the operation's argument, as written
    int number = 0;                       // Difference: 1..5
    char picture = 'a';                   // Difference, Picture: 'a' or 'b'
    std::string source;                   // as written in the script, for messages
};

}  // namespace spotfive
