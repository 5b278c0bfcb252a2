// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <vector>

#include "tools/levelkit/Difference.h"
#include "tools/levelkit/Image.h"

namespace spotfive::levelkit {

// How alike the scenes of two levels are, from their pictures A: the picture is cut in 8 x 8
// cells; a cell is busy when at least 3 of its pixels stand on a sharp edge (the lightness of a
// pixel and of its right or lower neighbour differ by more than 40 of 255), and two pictures are
// alike in a cell when the cell's mean colours differ by less than 20 in every channel.
class OutlineMask {
public:
    static constexpr int kCell = 8;
    // Likeness at or above which two scenes are near-duplicates.
    static constexpr double kNearDuplicate = 0.55;

    static OutlineMask Of(const Image& picture);

    int Cells() const { return cells; }
    // The share of the cells busy in either picture where the two are alike: 1 for the same
    // picture, 0.2 to 0.45 for two scenes of one theme (their backdrops alike, their objects
    // elsewhere). 0 when either has fewer than 50 busy cells (a picture without outlines is like
    // no other).
    double Overlap(const OutlineMask& other) const;

private:
    int width = 0, height = 0, cells = 0;
    std::vector<uint8_t> on;    // busy cells
    std::vector<uint8_t> mean;  // each cell's mean colour, RGB
};

// How many differences of `p` have one of `q` within 6 units: answers two levels share at the same
// spot.
int SharedAnswers(const std::vector<Difference>& p, const std::vector<Difference>& q);

}  // namespace spotfive::levelkit
