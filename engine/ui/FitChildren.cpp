// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/ui/FitChildren.h"

#include <algorithm>

#include "engine/core/SceneObject.h"

namespace engine {

// Scales and places fixed-size children within this object's rectangle, writing straight to their
// transforms.
void FitChildren::Describe(TypeInfo<FitChildren>& type) {
    type.Field("maxScale", &FitChildren::maxScale, 0.f, 1000.f);
}

void FitChildren::Fit() {
    const Vec2 room = Rect().Size();
    // With no area yet, children keep their last scale rather than collapse to zero.
    if (!(room.x > 0.f) || !(room.y > 0.f)) return;
    for (std::size_t i = 0; i < Object().ChildCount(); ++i) {
        RectTransform& r = Object().Child(i)->rect;
        if (!(r.anchorMin == r.anchorMax)) continue;
        const Vec2 size = r.sizeDelta;
        if (!(size.x > 0.f) || !(size.y > 0.f)) continue;
        float s = std::min(room.x / size.x, room.y / size.y);
        if (maxScale > 0.f) s = std::min(s, maxScale);
        r.localScale = {s, s};
        r.anchorMin = r.anchorMax = r.pivot = {0.5f, 0.5f};
        r.rotation = 0.f;
        // Shares out the leftover room by pivot. Room 1440 x 1200 and a 720 x 510 child: scale 2,
        // leftover 0 x 180, so pivot (0.5, 0) gives (0, -90), the bottom edge.
        r.anchoredPosition = (Rect().pivot - Vec2{0.5f, 0.5f}).Scale(room - size * s);
    }
}

}  // namespace engine
