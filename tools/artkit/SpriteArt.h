// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

#include "tools/levelkit/Image.h"

namespace spotfive::artkit {

// The game's sprites, drawn by code in one friendly outlined style. Sizes are in pixels, meant for
// about twice the phone's reference density.
class SpriteArt {
public:
    struct Sprite {
        std::string name;
        int width;
        int height;
        std::string note;  // what it is, and its 9-slice borders when it has them
    };

    static const std::vector<Sprite>& All();
    // Draws the sprite of that name; throws std::invalid_argument for an unknown name.
    static levelkit::Image Draw(const std::string& name);
    // The same drawing scaled to `width` x `height` pixels (the desktop's icon sizes): drawn
    // again at that size, not resampled. Throws std::invalid_argument for an unknown name or a
    // side outside 1..4096.
    static levelkit::Image DrawAt(const std::string& name, int width, int height);
    // The application icon for a mask (a phone's home screen cuts it to a circle, a squircle or
    // a rounded square): the icon's colours to the edges and its picture within the middle
    // 80 %, which every mask leaves. `side` x `side` pixels; throws std::invalid_argument for a
    // side outside 1..4096.
    static levelkit::Image DrawMaskableIcon(int side);
    // Writes every sprite as <dir>/<name>.png; returns the number written.
    static int WriteAll(const std::string& dir);
};

}  // namespace spotfive::artkit
