// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/levelkit/Likeness.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace spotfive::levelkit {
namespace {

// Reduces a picture to a coarse grid of busy flags and mean colours, so that two scenes can be
// compared cell by cell, and counts the answers two levels share. Of builds the grid once per
// picture; Overlap then reads two finished grids without going back to the pixels.
int Lightness(const uint8_t* p) {
    return (2 * p[0] + 5 * p[1] + p[2]) / 8;
}

}  // namespace

OutlineMask OutlineMask::Of(const Image& picture) {
    OutlineMask mask;
    mask.width = (picture.Width() + kCell - 1) / kCell;
    mask.height = (picture.Height() + kCell - 1) / kCell;
    std::vector<int> counts(static_cast<size_t>(mask.width) * mask.height, 0);
    for (int y = 0; y + 1 < picture.Height(); ++y) {
        for (int x = 0; x + 1 < picture.Width(); ++x) {
            const int l = Lightness(picture.Pixel(x, y));
            if (std::abs(l - Lightness(picture.Pixel(x + 1, y))) > 40 ||
                std::abs(l - Lightness(picture.Pixel(x, y + 1))) > 40)
                ++counts[static_cast<size_t>(y / kCell) * mask.width + x / kCell];
        }
    }
    // Cells on the right and bottom border can be cut short, so each mean is divided by the cell's
    // own pixel count: a picture 100 wide has 13 columns, the last 4 pixels wide. Rounding the
    // grid up gives each cell at least one pixel.
    std::vector<int> sums(counts.size() * 3, 0), pixels(counts.size(), 0);
    for (int y = 0; y < picture.Height(); ++y) {
        for (int x = 0; x < picture.Width(); ++x) {
            const size_t c = static_cast<size_t>(y / kCell) * mask.width + x / kCell;
            for (int k = 0; k < 3; ++k) sums[c * 3 + k] += picture.Pixel(x, y)[k];
            ++pixels[c];
        }
    }
    mask.mean.resize(sums.size());
    for (size_t i = 0; i < sums.size(); ++i)
        mask.mean[i] = static_cast<uint8_t>(sums[i] / pixels[i / 3]);
    mask.on.assign(counts.size(), 0);
    for (size_t i = 0; i < counts.size(); ++i) {
        mask.on[i] = counts[i] >= 3;
        mask.cells += mask.on[i];
    }
    return mask;
}

double OutlineMask::Overlap(const OutlineMask& other) const {
    if (width != other.width || height != other.height || cells < 50 || other.cells < 50) return 0;
    int busy = 0, same = 0;
    for (size_t i = 0; i < on.size(); ++i) {
        // Cells quiet in both pictures are left out, or large flat backdrops would raise the
        // share.
        if (!on[i] && !other.on[i]) continue;
        ++busy;
        bool alike = true;
        for (int k = 0; k < 3; ++k)
            alike = alike && std::abs(int(mean[i * 3 + k]) - int(other.mean[i * 3 + k])) < 20;
        same += alike;
    }
    return busy ? static_cast<double>(same) / busy : 0;
}

// The count is not symmetric: two differences of p near the same one of q count as 2, but swapping
// the lists gives 1.
int SharedAnswers(const std::vector<Difference>& p, const std::vector<Difference>& q) {
    int shared = 0;
    for (const Difference& d : p) {
        for (const Difference& e : q) {
            if (std::hypot(d.x - e.x, d.y - e.y) <= 6) {
                ++shared;
                break;
            }
        }
    }
    return shared;
}

}  // namespace spotfive::levelkit
