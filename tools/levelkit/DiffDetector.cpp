// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/levelkit/DiffDetector.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <stdexcept>
#include <string>

namespace spotfive::levelkit {

// Reduces two pictures of equal size to a sorted list of regions where they differ. Detect marks
// pixels with Differs, counts them in cells, joins nearby cells into labelled groups, and then
// measures each group's box from the marked pixels alone. A second pass calls Reach, which needs
// the finished box for its centre, and Radius later turns that reach into a touch target. For
// example, a reach of 30 gives a radius of 32, while a box 60 pixels wide without a known reach
// gives 60 / 2 + 4 = 34.
double DiffDetector::Region::Radius() const {
    if (reach >= 0) return std::max(kMinRadius, reach + 2.0);
    const double extent = std::max(x1 - x0 + 1, y1 - y0 + 1);
    return std::max(kMinRadius, extent / 2.0 + 4.0);
}

// Pixel x covers the span from x to x + 1, so the farther of its two sides counts: with the centre
// at 10, pixel 12 reaches 3 and not 2. The result is right only once the region's box is final.
double DiffDetector::Region::Reach(int x, int y) const {
    // The pixel's corner farthest from the centre.
    const double dx = std::max(std::abs(x - CentreX()), std::abs(x + 1 - CentreX()));
    const double dy = std::max(std::abs(y - CentreY()), std::abs(y + 1 - CentreY()));
    return std::hypot(dx, dy);
}

// Alpha is ignored. The comparison is strict, so with a threshold of 40 a channel difference of
// exactly 40 still counts as equal.
bool DiffDetector::Differs(const Image& a, const Image& b, int x, int y, int threshold) {
    const uint8_t* p = a.Pixel(x, y);
    const uint8_t* q = b.Pixel(x, y);
    for (int c = 0; c < 3; ++c) {
        if (std::abs(int(p[c]) - int(q[c])) > threshold) return true;
    }
    return false;
}

std::vector<DiffDetector::Region> DiffDetector::Detect(const Image& a, const Image& b,
                                                       const Options& options) {
    if (a.Width() != b.Width() || a.Height() != b.Height()) {
        throw std::invalid_argument("the pictures differ in size: " + std::to_string(a.Width()) +
                                    "x" + std::to_string(a.Height()) + " and " +
                                    std::to_string(b.Width()) + "x" + std::to_string(b.Height()));
    }
    // A cell size below 1 is raised to 1, as it divides below.
    const int w = a.Width(), h = a.Height(), cell = std::max(1, options.cell);
    // Rounded up so that the cells cover the right and bottom edges: 510 rows in cells of 4 give
    // 128 rows of cells, the last covering only two pixel rows.
    const int cw = (w + cell - 1) / cell, ch = (h + cell - 1) / cell;
    std::vector<uint8_t> mask(static_cast<size_t>(w) * h, 0);
    std::vector<int> counts(static_cast<size_t>(cw) * ch, 0);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (Differs(a, b, x, y, options.threshold)) {
                mask[static_cast<size_t>(y) * w + x] = 1;
                ++counts[static_cast<size_t>(y / cell) * cw + x / cell];
            }
        }
    }
    std::vector<uint8_t> on(counts.size(), 0);
    for (size_t i = 0; i < counts.size(); ++i) on[i] = counts[i] >= options.minCellPixels;

    // Grow the cells by the merge gap (a box dilation), then label connected groups.
    const int gap = std::max(0, options.mergeCells);
    // Growing along rows first and then along columns gives the same square as one two-dimensional
    // pass with less work. Each pass writes to its own array, since growing in place would grow
    // the new cells again.
    std::vector<uint8_t> rows(on.size(), 0), grown(on.size(), 0);
    for (int cy = 0; cy < ch; ++cy) {
        for (int cx = 0; cx < cw; ++cx) {
            if (!on[static_cast<size_t>(cy) * cw + cx]) continue;
            // Both neighbours grow, so with a gap of 3, cells 0 and 7 of a row become 0 to 3 and 4
            // to 10, which touch and join; cells 0 and 8 stay apart.
            for (int dx = std::max(0, cx - gap); dx <= std::min(cw - 1, cx + gap); ++dx)
                rows[static_cast<size_t>(cy) * cw + dx] = 1;
        }
    }
    for (int cy = 0; cy < ch; ++cy) {
        for (int cx = 0; cx < cw; ++cx) {
            if (!rows[static_cast<size_t>(cy) * cw + cx]) continue;
            for (int dy = std::max(0, cy - gap); dy <= std::min(ch - 1, cy + gap); ++dy)
                grown[static_cast<size_t>(dy) * cw + cx] = 1;
        }
    }
    std::vector<int> label(on.size(), -1);
    int labels = 0;
    std::vector<int> stack;
    for (size_t start = 0; start < grown.size(); ++start) {
        if (!grown[start] || label[start] >= 0) continue;
        // Labelled when pushed, not when popped, so that no cell enters the stack twice.
        label[start] = labels;
        stack.push_back(static_cast<int>(start));
        while (!stack.empty()) {
            const int i = stack.back();
            stack.pop_back();
            const int cx = i % cw, cy = i / cw;
            // Only the four side neighbours connect; grown cells that touch just at a corner stay
            // in separate groups.
            const int next[4][2] = {{cx - 1, cy}, {cx + 1, cy}, {cx, cy - 1}, {cx, cy + 1}};
            for (const auto& n : next) {
                if (n[0] < 0 || n[1] < 0 || n[0] >= cw || n[1] >= ch) continue;
                const size_t j = static_cast<size_t>(n[1]) * cw + n[0];
                if (grown[j] && label[j] < 0) {
                    label[j] = labels;
                    stack.push_back(static_cast<int>(j));
                }
            }
        }
        ++labels;
    }

    // The box starts inside out, so the first pixel sets all four sides through the min and max
    // below.
    std::vector<Region> regions(labels, Region{w, h, -1, -1, 0});
    for (int cy = 0; cy < ch; ++cy) {
        for (int cx = 0; cx < cw; ++cx) {
            const size_t c = static_cast<size_t>(cy) * cw + cx;
            // Only the original cells are read, not the grown ones: growing decides which cells
            // belong together but never widens a box. Marked pixels in cells below minCellPixels
            // are left out too.
            if (!on[c]) continue;
            Region& r = regions[label[c]];
            for (int y = cy * cell; y < std::min(h, (cy + 1) * cell); ++y) {
                for (int x = cx * cell; x < std::min(w, (cx + 1) * cell); ++x) {
                    if (!mask[static_cast<size_t>(y) * w + x]) continue;
                    r.x0 = std::min(r.x0, x);
                    r.y0 = std::min(r.y0, y);
                    r.x1 = std::max(r.x1, x);
                    r.y1 = std::max(r.y1, y);
                    ++r.pixels;
                }
            }
        }
    }
    // Needs its own pass, because the centre that Reach measures from moves until the box is
    // complete.
    for (Region& r : regions) r.reach = 0;
    for (int cy = 0; cy < ch; ++cy) {
        for (int cx = 0; cx < cw; ++cx) {
            const size_t c = static_cast<size_t>(cy) * cw + cx;
            if (!on[c]) continue;
            Region& r = regions[label[c]];
            for (int y = cy * cell; y < std::min(h, (cy + 1) * cell); ++y) {
                for (int x = cx * cell; x < std::min(w, (cx + 1) * cell); ++x) {
                    if (mask[static_cast<size_t>(y) * w + x])
                        r.reach = std::max(r.reach, r.Reach(x, y));
                }
            }
        }
    }
    std::vector<Region> result;
    for (const Region& r : regions) {
        if (r.pixels >= options.minPixels) result.push_back(r);
    }
    // Heights are compared exactly, so the left-to-right order decides only between regions whose
    // centres lie at the same height.
    std::sort(result.begin(), result.end(), [](const Region& p, const Region& q) {
        if (p.CentreY() != q.CentreY()) return p.CentreY() < q.CentreY();
        return p.CentreX() < q.CentreX();
    });
    return result;
}

}  // namespace spotfive::levelkit
