// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>
#include <cstdint>

namespace spotfive::levelkit {

// A colour with channels from 0 to 1.
struct Colour {
    double r = 0, g = 0, b = 0, a = 1;

    static constexpr Colour Hex(uint32_t rgb, double alpha = 1.0) {
        return {((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0,
                alpha};
    }
    // Mixes toward white (t > 0) or black (t < 0) by |t|.
    Colour Shade(double t) const {
        const double target = t > 0 ? 1.0 : 0.0;
        const double k = std::clamp(t > 0 ? t : -t, 0.0, 1.0);
        return {r + (target - r) * k, g + (target - g) * k, b + (target - b) * k, a};
    }
    Colour WithAlpha(double alpha) const { return {r, g, b, alpha}; }
};

}  // namespace spotfive::levelkit
