// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop's icons are the app_icon sprite drawn again at each size.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "tools/artkit/SpriteArt.h"

namespace spotfive {
namespace {

// The reference is the full-size picture itself, reduced by plain averaging, so no stored icon
// files are needed.
TEST(SpriteArt, DrawnAtAnIconSizeItIsTheSamePictureSmaller) {
    const levelkit::Image full = artkit::SpriteArt::Draw("app_icon");
    for (int side : {16, 32, 64, 128}) {  // sides that divide 256
        const levelkit::Image icon = artkit::SpriteArt::DrawAt("app_icon", side, side);
        ASSERT_EQ(icon.Width(), side);
        ASSERT_EQ(icon.Height(), side);
        EXPECT_EQ(icon.Pixel(0, 0)[3], 0) << side << ": the rounded corner stays clear";
        EXPECT_EQ(icon.Pixel(side / 2, side / 2)[3], 255) << side;
        // Against the full-size picture averaged over each icon pixel's square: the same
        // colours where the picture is opaque.
        const int k = full.Width() / side;
        // At side 16, k is 256 / 16 = 16, and one icon pixel is compared with the mean of 256
        // full-size pixels.
        double error = 0;
        int counted = 0;
        for (int y = 0; y < side; ++y) {
            for (int x = 0; x < side; ++x) {
                double sum[4] = {0, 0, 0, 0};
                for (int v = 0; v < k; ++v) {
                    for (int u = 0; u < k; ++u) {
                        const std::uint8_t* p = full.Pixel(x * k + u, y * k + v);
                        // Colour is weighted by alpha, so the colour values stored in clear pixels
                        // add nothing.
                        for (int c = 0; c < 3; ++c) sum[c] += p[c] * (p[3] / 255.0);
                        sum[3] += p[3];
                    }
                }
                const std::uint8_t* q = icon.Pixel(x, y);
                // Skips rounded edges, where partly clear pixels would make the colours differ.
                // Both the icon pixel and the averaged square need a mean alpha of at least 250.
                if (q[3] < 250 || sum[3] < 250.0 * k * k) continue;
                for (int c = 0; c < 3; ++c) error += std::abs(q[c] - sum[c] / (k * k));
                counted += 3;
            }
        }
        // Three channels are counted per pixel, so this asks for more than a third of the icon: at
        // least 86 pixels at side 16. It also keeps the division below from dividing by zero.
        ASSERT_GT(counted, side * side);
        EXPECT_LT(error / counted, 8.0) << side << ": mean difference per channel";
    }
    EXPECT_THROW(artkit::SpriteArt::DrawAt("app_icon", 0, 16), std::invalid_argument);
    EXPECT_THROW(artkit::SpriteArt::DrawAt("app_icon", 16, 5000), std::invalid_argument);
    EXPECT_THROW(artkit::SpriteArt::DrawAt("no_such_sprite", 16, 16), std::invalid_argument);
}

// A home screen cuts the maskable icon to its own shape, at the least a circle of 80 % of the
// side: the icon is opaque to the edges, and outside that circle there is only its background.
TEST(SpriteArt, TheMaskableIconKeepsItsPictureInsideTheSafeCircle) {
    const int side = 192;
    const levelkit::Image icon = artkit::SpriteArt::DrawMaskableIcon(side);
    ASSERT_EQ(icon.Width(), side);
    int outside = 0, drawnInside = 0;
    for (int y = 0; y < side; ++y) {
        const double t = (y + 0.5) / side;
        const double background[3] = {255 * (0.49 + 0.12 * t), 255 * (0.8 - 0.44 * t),
                                      255 * (1.0 - 0.1 * t)};
        for (int x = 0; x < side; ++x) {
            const std::uint8_t* p = icon.Pixel(x, y);
            ASSERT_EQ(p[3], 255) << x << "," << y << ": opaque to the edges";
            double off = 0;
            for (int c = 0; c < 3; ++c) off = std::max(off, std::abs(p[c] - background[c]));
            const double r = std::hypot(x + 0.5 - side / 2.0, y + 0.5 - side / 2.0);
            if (r > 0.4 * side) {
                ++outside;
                EXPECT_LT(off, 6.0) << x << "," << y << ": only background outside the circle";
            } else if (off > 40) {
                ++drawnInside;
            }
        }
    }
    EXPECT_GT(outside, side * side / 4);
    EXPECT_GT(drawnInside, side * side / 8) << "the picture is there";
    EXPECT_THROW(artkit::SpriteArt::DrawMaskableIcon(0), std::invalid_argument);
}

}  // namespace
}  // namespace spotfive
