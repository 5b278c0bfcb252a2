// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/levelkit/Difficulty.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numeric>

namespace spotfive::levelkit {
namespace {

// Rates how hard differences are to find and compares a pack's scores with their order. Measure
// reads pixel count, contrast and clutter from the pictures and passes them to Score; Level
// averages the results. Clutter relies on Lightness, a whole-number brightness from 0 to 255 that
// weights red, green and blue 2, 5 and 1. RankCorrelation works on ranks from Ranks, so only the
// order of the scores matters to it and not their distances.
int Lightness(const uint8_t* p) {
    return (2 * p[0] + 5 * p[1] + p[2]) / 8;
}

// Sorts indexes instead of values, then gives each run of equal values the mean of its places,
// counted from 1: {5, 3, 5} becomes {2.5, 1, 2.5}.
std::vector<double> Ranks(const std::vector<double>& values) {
    std::vector<size_t> order(values.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t p, size_t q) { return values[p] < values[q]; });
    std::vector<double> ranks(values.size());
    for (size_t i = 0; i < order.size();) {
        size_t j = i;
        while (j + 1 < order.size() && values[order[j + 1]] == values[order[i]]) ++j;
        for (size_t k = i; k <= j; ++k) ranks[order[k]] = (i + j) / 2.0 + 1;
        i = j + 1;
    }
    return ranks;
}

}  // namespace

double Difficulty::Score(int pixels, double contrast, double clutter) {
    // Zero pixels are treated as one, which avoids a division by zero and gives the full size
    // term. As an example, 2,000 pixels, contrast 125 and clutter 0.15 score about 23.1 + 12.5 +
    // 12.5 = 48.1.
    const double a = std::clamp(std::log(8000.0 / std::max(1, pixels)) / std::log(20.0), 0.0, 1.0);
    const double c = std::clamp((200 - contrast) / 150, 0.0, 1.0);
    const double k = std::clamp(clutter / 0.3, 0.0, 1.0);
    return 50 * a + 25 * c + 25 * k;
}

DifferenceScore Difficulty::Measure(const Image& a, const Image& b,
                                    const DiffDetector::Region& region, int threshold) {
    DifferenceScore s;
    double sum = 0;
    // The box is clipped to picture A only, so B must be at least as large.
    for (int y = std::max(0, region.y0); y <= std::min(a.Height() - 1, region.y1); ++y) {
        for (int x = std::max(0, region.x0); x <= std::min(a.Width() - 1, region.x1); ++x) {
            const uint8_t* p = a.Pixel(x, y);
            const uint8_t* q = b.Pixel(x, y);
            int largest = 0;
            for (int c = 0; c < 3; ++c) largest = std::max(largest, std::abs(p[c] - q[c]));
            if (largest > threshold) {
                ++s.pixels;
                sum += largest;
            }
        }
    }
    s.contrast = s.pixels ? sum / s.pixels : 0;
    // Stops one pixel short of the right and bottom edges, because each pixel is compared with its
    // right and lower neighbours.
    const int x0 = std::max(0, region.x0 - 16), x1 = std::min(a.Width() - 2, region.x1 + 16);
    const int y0 = std::max(0, region.y0 - 16), y1 = std::min(a.Height() - 2, region.y1 + 16);
    int edges = 0, all = 0;
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            const int l = Lightness(a.Pixel(x, y));
            edges += std::abs(l - Lightness(a.Pixel(x + 1, y))) > 40 ||
                     std::abs(l - Lightness(a.Pixel(x, y + 1))) > 40;
            ++all;
        }
    }
    s.clutter = all ? static_cast<double>(edges) / all : 0;
    s.score = Score(s.pixels, s.contrast, s.clutter);
    return s;
}

DifferenceScore Difficulty::Measure(const Image& a, const Image& b, const Difference& listed,
                                    int threshold) {
    DiffDetector::Region box;
    // Rounded outwards to whole pixels: x = 0 with r = 24 covers columns 336 to 384. The box may
    // pass the picture's edge, as the other overload clips it.
    box.x0 = static_cast<int>(std::floor(listed.PixelX() - listed.r));
    box.x1 = static_cast<int>(std::ceil(listed.PixelX() + listed.r));
    box.y0 = static_cast<int>(std::floor(listed.PixelY() - listed.r));
    box.y1 = static_cast<int>(std::ceil(listed.PixelY() + listed.r));
    return Measure(a, b, box, threshold);
}

double Difficulty::Level(const std::vector<DifferenceScore>& differences) {
    if (differences.empty()) return 0;
    double sum = 0;
    for (const auto& d : differences) sum += d.score;
    return sum / differences.size();
}

double Difficulty::Target(int id, int count) {
    if (count <= 1) return kFirstTarget;
    // In a pack of 20 the step is 38 / 19 = 2, so level 1 aims at 24, level 2 at 26 and level 20
    // at 62. A count of 1 would divide by zero and is answered above.
    return kFirstTarget + (kLastTarget - kFirstTarget) * (id - 1) / (count - 1);
}

double Difficulty::RankCorrelation(const std::vector<double>& scores) {
    const size_t n = scores.size();
    if (n < 2) return 1;
    std::vector<double> ids(n);
    std::iota(ids.begin(), ids.end(), 1.0);
    const std::vector<double> rx = Ranks(ids), ry = Ranks(scores);
    // Holds for both lists even with ties, since sharing a mean rank leaves the sum of the ranks
    // unchanged.
    const double mean = (n + 1) / 2.0;
    double sxy = 0, sxx = 0, syy = 0;
    for (size_t i = 0; i < n; ++i) {
        sxy += (rx[i] - mean) * (ry[i] - mean);
        sxx += (rx[i] - mean) * (rx[i] - mean);
        syy += (ry[i] - mean) * (ry[i] - mean);
    }
    // When all scores are equal, syy is 0 and the correlation is undefined; 0 is returned instead
    // of dividing by it.
    return syy > 0 ? sxy / std::sqrt(sxx * syy) : 0;
}

}  // namespace spotfive::levelkit
