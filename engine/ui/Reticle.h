// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>

#include "engine/ui/Graphic.h"

namespace engine {

class Texture;

// A keyboard's pointer over a picture: a white ring with four ticks towards its middle and a dot
// there, edged in dark so that it shows on any picture, filling the object's rectangle. Drawn
// from a picture it makes itself; takes no touches.
class Reticle : public Graphic {
    SPOT_COMPONENT(Reticle)
public:
    Reticle() { raycastTarget = false; }
    void Render(DrawList& list, const GraphicContext& ctx) override;

private:
    std::shared_ptr<Texture> picture;
};

}  // namespace engine
