// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/levelkit/Difference.h"
#include "tools/levelkit/Difficulty.h"
#include "tools/levelkit/Image.h"
#include "tools/levelkit/Item.h"
#include "tools/levelkit/Scene.h"
#include "tools/levelkit/Theme.h"

namespace spotfive::levelkit {

// One generated level: the two pictures, raw and encoded, and its five differences.
struct GeneratedLevel {
    std::string theme;
    Image a;
    Image b;
    std::vector<uint8_t> jpegA;
    std::vector<uint8_t> jpegB;
    std::vector<Difference> differences;  // five, top to bottom
    std::vector<std::string> changes;     // what was changed, for the author ("recoloured fish")
    std::vector<DifferenceScore> scores;  // how hard each difference is, in the list's order
    double score = 0;                     // how hard the level is (Difficulty.h)
    SceneRecord scene;                    // the objects of both pictures
    int attempts = 0;
};

// Draws a scene of a theme and makes picture B by five changes, chosen among changes tried one by
// one so that the level's difficulty comes near its aim. Each layout is checked by detecting the
// differences of the encoded pictures: exactly five regions, one per change, none near the edge,
// none touching another; otherwise the next layout of the same seed is tried. The same seed,
// theme and aim give the same bytes.
class LevelGenerator {
public:
    static constexpr int kJpegQuality = 85;
    // A level whose two pictures take more bytes than this at kJpegQuality is stored at
    // kBusyJpegQuality (the pack of 100 levels before these scenes took at most 144 KB a level).
    static constexpr size_t kLevelBytes = 136 * 1024;
    static constexpr int kBusyJpegQuality = 80;

    // A level aimed at the difficulty `target` (0 to 100, Difficulty.h): of the fair layouts
    // the seed gives, the first within 3.5 of the aim, else the nearest of eight. Throws
    // std::runtime_error when no layout passes (which the themes are tuned never to do).
    static GeneratedLevel Generate(uint64_t seed, const Theme& theme, double target = 40);
    static Image Render(const Theme& theme, uint64_t backdropSeed, const std::vector<Item>& items);
};

}  // namespace spotfive::levelkit
