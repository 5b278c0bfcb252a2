// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sdl/ScreenMapping.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Computes the centred game rectangle inside a drawable and converts input positions into its
// pixels. `Fit` raises all four sizes to at least 1, so the divisions here and in `FromWindow`
// cannot hit zero.
ScreenMapping ScreenMapping::Fit(int windowWidth, int windowHeight, int drawableWidth,
                                 int drawableHeight, float aspect) {
    ScreenMapping m;
    m.windowWidth = std::max(1, windowWidth);
    m.windowHeight = std::max(1, windowHeight);
    m.drawableWidth = std::max(1, drawableWidth);
    m.drawableHeight = std::max(1, drawableHeight);
    m.viewWidth = m.drawableWidth;
    m.viewHeight = m.drawableHeight;
    if (aspect > 0.f) {
        const float current = static_cast<float>(m.drawableWidth) / m.drawableHeight;
        // A 1920x1080 drawable at 9/16 is too wide: the view becomes 608 wide (607.5 rounded) with
        // `viewX` 656.
        if (current > aspect)
            m.viewWidth = std::max(1, static_cast<int>(std::lround(m.drawableHeight * aspect)));
        else
            m.viewHeight = std::max(1, static_cast<int>(std::lround(m.drawableWidth / aspect)));
    }
    m.viewX = (m.drawableWidth - m.viewWidth) / 2;
    m.viewY = (m.drawableHeight - m.viewHeight) / 2;
    return m;
}

// Points in the bars are not clamped; they come out negative or beyond the view's size.
Vec2 ScreenMapping::FromWindow(float x, float y) const {
    const float px = x * drawableWidth / windowWidth;
    const float py = y * drawableHeight / windowHeight;
    return {px - viewX, viewHeight - (py - viewY)};
}

Vec2 ScreenMapping::FromNormalized(float x, float y) const {
    return FromWindow(x * windowWidth, y * windowHeight);
}

}  // namespace engine
