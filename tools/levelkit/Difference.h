// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace spotfive::levelkit {

// Size of every level picture, in pixels (= the pictures' layout units).
inline constexpr int kPictureWidth = 720;
inline constexpr int kPictureHeight = 510;
// Smallest radius of a difference: a 48 unit touch target.
inline constexpr double kMinRadius = 24;

// One difference as the catalogue lists it: centre in layout units with the origin at the picture's
// centre, x to the right and y up, and the radius of its touch target in the same units.
struct Difference {
    double x = 0;
    double y = 0;
    double r = kMinRadius;

    static Difference FromPixels(double px, double py, double r) {
        return {px - kPictureWidth / 2.0, kPictureHeight / 2.0 - py, r};
    }
    double PixelX() const { return x + kPictureWidth / 2.0; }
    double PixelY() const { return kPictureHeight / 2.0 - y; }
};

}  // namespace spotfive::levelkit
