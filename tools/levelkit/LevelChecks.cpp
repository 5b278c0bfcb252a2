// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/levelkit/LevelChecks.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "tools/levelkit/DiffDetector.h"

namespace spotfive::levelkit {
namespace {

// Checks a pair of pictures against the differences they are meant to show and reports one
// sentence for each mismatch. The check runs both ways: first the differing pixels inside the
// listed circles are counted, then the regions found by the detector are looked up in the list.
// When detection is asked for, the two counts must also agree and each listed centre needs a
// region close by. The number helpers round to one decimal, so that messages and differences held
// in memory carry the same figures.
constexpr int kMinPixelsAtDiff = 20;  // differing pixels a listed difference needs in its circle

std::string Point(const Difference& d) {
    return "(" + NumberText(d.x) + ", " + NumberText(d.y) + ")";
}

}  // namespace

std::string NumberText(double value) {
    const double rounded = std::round(value * 10) / 10;
    char text[32];
    if (rounded == std::floor(rounded)) {
        std::snprintf(text, sizeof text, "%.0f", rounded);
    } else {
        std::snprintf(text, sizeof text, "%.1f", rounded);
    }
    // A value such as -0.04 rounds to negative zero, which prints as "-0"; it is turned into a
    // plain "0".
    return std::string(text) == "-0" ? "0" : text;
}

Difference RoundedDifference(const Difference& d) {
    const auto round = [](double v) {
        const double r = std::round(v * 10) / 10;
        // Negative zero compares equal to 0, so it is replaced by positive zero here.
        return r == 0 ? 0.0 : r;
    };
    return {round(d.x), round(d.y), round(d.r)};
}

std::vector<std::string> PictureProblems(const Image& a, const Image& b,
                                         const std::vector<Difference>& listed, int threshold,
                                         bool detect) {
    std::vector<std::string> problems;
    for (size_t n = 0; n < listed.size(); ++n) {
        const Difference& d = listed[n];
        int differing = 0;
        const int r = static_cast<int>(std::ceil(d.r));
        const int cx = static_cast<int>(std::lround(d.PixelX())),
                  cy = static_cast<int>(std::lround(d.PixelY()));
        // The square around the circle is clipped to the picture, so a circle that crosses the
        // edge counts only pixels that exist.
        for (int y = std::max(0, cy - r); y < std::min(kPictureHeight, cy + r + 1); ++y) {
            for (int x = std::max(0, cx - r); x < std::min(kPictureWidth, cx + r + 1); ++x) {
                if ((x - cx) * (x - cx) + (y - cy) * (y - cy) > d.r * d.r) continue;
                differing += DiffDetector::Differs(a, b, x, y, threshold);
            }
        }
        if (differing < kMinPixelsAtDiff) {
            problems.push_back("diff " + std::to_string(n + 1) + " at " + Point(d) +
                               ": pictures A and B are the same there (" +
                               std::to_string(differing) + " differing pixels)");
        }
    }
    DiffDetector::Options detectOptions;
    detectOptions.threshold = threshold;
    const auto regions = DiffDetector::Detect(a, b, detectOptions);
    for (const auto& region : regions) {
        const Difference found = region.ToDifference();
        bool known = false;
        // A looser match than the one made with `detect`: for r = 20 a region's centre may lie up
        // to 32 units from the listed one.
        for (const Difference& d : listed)
            known = known || std::hypot(found.x - d.x, found.y - d.y) <= d.r * 1.2 + 8;
        if (!known) {
            problems.push_back("pictures A and B also differ at " + Point(found) + " (" +
                               std::to_string(region.pixels) + " pixels), where no diff is listed");
        }
    }
    if (!detect) return problems;
    if (regions.size() != listed.size()) {
        problems.push_back("detection finds " + std::to_string(regions.size()) +
                           " differences, the catalogue lists " + std::to_string(listed.size()));
    }
    for (size_t n = 0; n < listed.size(); ++n) {
        const Difference& d = listed[n];
        // With no regions at all this stays at 1e9, so each listed difference is reported, without
        // a nearest point.
        double best = 1e9;
        Difference nearest;
        for (const auto& region : regions) {
            const Difference found = region.ToDifference();
            const double distance = std::hypot(found.x - d.x, found.y - d.y);
            if (distance < best) {
                best = distance;
                nearest = found;
            }
        }
        // Up to r = 24 the tolerance is 6; beyond that it grows with the circle, so r = 40 allows
        // 10.
        const double tolerance = std::max(6.0, d.r / 4);
        if (best > tolerance) {
            problems.push_back(
                "diff " + std::to_string(n + 1) + " at " + Point(d) +
                ": detection finds no difference within " + NumberText(tolerance) + " units" +
                (regions.empty() ? std::string() : " (nearest at " + Point(nearest) + ")"));
        }
    }
    return problems;
}

}  // namespace spotfive::levelkit
