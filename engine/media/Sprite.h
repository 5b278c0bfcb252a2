// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>
#include <string>

#include "engine/media/Texture.h"

namespace engine {

// A region of a texture drawn by images. Region and borders in texture pixels, origin at the
// texture's top-left corner. A width or height of 0 means the whole texture at its current
// size, so a sprite over a texture that is refilled with a picture of another size follows it.
struct Sprite {
    std::shared_ptr<Texture> texture;
    float x = 0, y = 0, w = 0, h = 0;
    float pivotX = 0.5f, pivotY = 0.5f;  // 0..1 of the region, from its lower-left corner
    // 9-slice borders: the parts of the region that keep their size when it is stretched.
    float borderLeft = 0, borderBottom = 0, borderRight = 0, borderTop = 0;
    float pixelsPerUnit = 100;
    std::string name;

    float RegionWidth() const {
        return w > 0 || !texture ? w : static_cast<float>(texture->Width());
    }
    float RegionHeight() const {
        return h > 0 || !texture ? h : static_cast<float>(texture->Height());
    }
    bool Sliced() const {
        return borderLeft > 0 || borderBottom > 0 || borderRight > 0 || borderTop > 0;
    }
};

}  // namespace engine
