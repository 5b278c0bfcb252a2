// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/ui/Graphic.h"

namespace engine {

// Supplies the defaults that drawable components build on: a tinted colour, a Render that adds
// nothing, and a rectangular hit test.
void Graphic::Describe(TypeInfo<Graphic>& type) {
    type.Field("color", &Graphic::color)
        .Field("raycastTarget", &Graphic::raycastTarget)
        .Op("SetAlpha", &Graphic::SetAlpha)
        .Op("SetRaycastTarget", &Graphic::SetRaycastTarget);
}

Color Graphic::FinalColor(float alpha) const {
    Color c = color * stateTint;
    c.a *= alpha;
    return c;
}

void Graphic::Render(DrawList&, const GraphicContext&) {}

// Neither the colour's alpha nor raycastTarget is looked at here.
bool Graphic::HitTest(Vec2 localPoint, const GraphicContext& ctx) const {
    return ctx.rect.Contains(localPoint);
}

}  // namespace engine
