// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <vector>

#include "tools/levelkit/Difference.h"
#include "tools/levelkit/Image.h"

namespace spotfive::levelkit {

// Finds the places where two pictures of the same size differ: a per-pixel colour difference over
// a threshold, gathered in small cells (which drops lone compression speckles), cells closer than a
// gap grouped into one region.
class DiffDetector {
public:
    struct Options {
        int threshold = 40;     // largest channel difference (0-255) that still counts as equal
        int cell = 4;           // cell size in pixels
        int minCellPixels = 2;  // differing pixels a cell needs to count
        int mergeCells = 3;     // cells within this many cells of each other form one region
        int minPixels = 60;     // smaller regions are noise
    };

    // A region in picture pixels (y down); the box is inclusive.
    struct Region {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        int pixels = 0;
        // The farthest a differing pixel of the region lies from its centre (to the pixel's far
        // corner); below 0 when unknown.
        double reach = -1;
        double CentreX() const { return (x0 + x1 + 1) / 2.0; }
        double CentreY() const { return (y0 + y1 + 1) / 2.0; }
        // Radius of a touch target that covers every differing pixel of the region (its reach
        // plus 2; without a reach, half the box's longer side plus 4), at least kMinRadius.
        double Radius() const;
        // How far pixel (x, y) reaches from the centre.
        double Reach(int x, int y) const;
        Difference ToDifference() const {
            return Difference::FromPixels(CentreX(), CentreY(), Radius());
        }
    };

    // Regions ordered top to bottom, then left to right. Throws std::invalid_argument when the
    // pictures' sizes differ.
    static std::vector<Region> Detect(const Image& a, const Image& b, const Options& options);
    static std::vector<Region> Detect(const Image& a, const Image& b) {
        return Detect(a, b, Options{});
    }
    // Whether a pixel differs between the two pictures, by the largest channel difference.
    static bool Differs(const Image& a, const Image& b, int x, int y, int threshold);
};

}  // namespace spotfive::levelkit
