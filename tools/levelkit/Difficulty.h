// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <vector>

#include "tools/levelkit/DiffDetector.h"
#include "tools/levelkit/Image.h"

namespace spotfive::levelkit {

// How hard a difference is to find, measured on the two pictures where it lies, from 0 (a big
// bold change on a plain ground) to 100 (a small faint change amid busy detail):
//   pixels P   the pixels of its region's box that differ (a channel by more than 40),
//   contrast C the mean, over those pixels, of their largest channel difference (0 to 255),
//   clutter K  the share of picture A's pixels on a sharp edge (lightness step over 40) in the
//              region's box grown by 16 pixels on every side;
//   score = 50 a + 25 c + 25 k, with a = clamp(ln(8000 / P) / ln(20), 0, 1) (1 at 400 pixels
//   or fewer, 0 at 8,000 or more), c = clamp((200 - C) / 150, 0, 1) (1 at 50 or less, 0 at 200
//   or more) and k = clamp(K / 0.3, 0, 1).
// A level's score is the mean of its five.
struct DifferenceScore {
    int pixels = 0;
    double contrast = 0;
    double clutter = 0;
    double score = 0;
};

class Difficulty {
public:
    static DifferenceScore Measure(const Image& a, const Image& b,
                                   const DiffDetector::Region& region, int threshold = 40);
    // The same over the square box of a listed difference's touch target.
    static DifferenceScore Measure(const Image& a, const Image& b, const Difference& listed,
                                   int threshold = 40);
    static double Score(int pixels, double contrast, double clutter);
    static double Level(const std::vector<DifferenceScore>& differences);
    // The score the generator aims level `id` of a pack of `count` at: rising evenly from the
    // first level to the last.
    static double Target(int id, int count);
    static constexpr double kFirstTarget = 24;
    static constexpr double kLastTarget = 62;
    // Spearman's rank correlation of the level numbers 1..n and their scores (ties share their
    // mean rank).
    static double RankCorrelation(const std::vector<double>& scores);
};

}  // namespace spotfive::levelkit
